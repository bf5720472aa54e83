#pragma once
// A small city made in code for the scavenger tests: a 60 x 60 ground slab
// with a baked navigation mesh, the world with the city active, a run
// engine with a switched-off player (the test places it through
// clJumper::staticPlayerPosition), a HUD stand-in that records the player's
// info texts, and the scene's loot template. Scavengers come from the real
// templates through clCityCharacter::mSpawn, as the city does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/core/clGameRefs.h"
#include "game/core/clMetaDataContainer.h"
#include "game/flow/clEngine.h"
#include "game/game_test_fixture.h"
#include "game/interactables/clInteractableSearch.h"
#include "game/player/clJumper.h"
#include "game/player/hud_probe.h"
#include "game/runobjects/clScavengerAI.h"
#include "game/world/clCityCharacter.h"
#include "game/world/clMainCamera.h"
#include "game/world/clWorld.h"
#include "platform/anim/animation_system.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace scavenger_test {

using game_test::kFrame;
inline const char* const kTemplate = "Game/Scavengers/Scavenger_0";
inline const char* const kLootTemplate = "Game/Scavengers/ScavengerLoot";

// Takes the player's HUD texts in place of the in-game HUD.
using HudTexts = player_test::HudProbe;

class ScavengerCity : public ::testing::Test {
 public:
  ScavengerCity() {
    scene.GetServices().physics = &physics;
    scene.AddSystem(&physics);
    scene.AddSystem(&navigation);
    scene.AddSystem(&animation);

    world = scene.CreateObject("World").AddComponent<clWorld>();
    world->activeLocation = clWorld::eWorldLocation::cLOCATION_CITY;
    meta = scene.CreateObject("MetaData").AddComponent<clMetaDataContainer>();
    meta->spawnableLootInteractable.path = kLootTemplate;

    platform::Object& root = scene.CreateObject("Engine");
    engine = root.AddComponent<clEngine>();
    engine->SetEnabled(false);
    clGameRefs::pEngine.mAssign(root);
    hud = scene.CreateObject("HUD", &root.GetTransform()).AddComponent<HudTexts>();
    engine->theInterface = platform::Handle<platform::Component>(hud);
    platform::Object& playerObject = scene.CreateObject("Player", &root.GetTransform());
    player = playerObject.AddComponent<clJumper>();
    player->SetEnabled(false);
    player->loadout.weaponActiveType = clScavengingThing::eThing::WEP_BASEBALL_BAT;
    engine->jumper = platform::Handle<clJumper>(player);
    PlacePlayer({200, 0, 200});

    level = &scene.CreateObject("Level");
    Box("Ground", {0, -0.5f, 0}, {60, 1, 60});
    level->AddComponent<platform::nav::NavSurface>();
  }
  ~ScavengerCity() override {
    scene.Clear();
  }

  platform::Object& Box(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
    platform::Object& o = scene.CreateObject(name, &level->GetTransform());
    o.GetTransform().SetPosition(center);
    o.AddComponent<platform::BoxCollider>()->size = size;
    return o;
  }

  // The player stands at `at` looking along `forward`.
  void PlacePlayer(const glm::vec3& at, const glm::vec3& forward = {0, 0, 1}) {
    clJumper::staticPlayerPosition = at;
    player->GetTransform().SetPosition(at);
    player->GetTransform().LookAt(at + forward);
  }

  clScavengerAI& Spawn(const glm::vec3& at, const char* path = kTemplate) {
    platform::Object& point = scene.CreateObject("SpawnPoint");
    point.GetTransform().SetPosition(at);
    auto* s = dynamic_cast<clScavengerAI*>(clCityCharacter::mSpawn(scene, path, point.GetTransform()));
    EXPECT_NE(s, nullptr);
    return *s;
  }

  // A searchable container (tagged and layered by its own first frame).
  clInteractableSearch& Interactable(const std::string& name, const glm::vec3& at) {
    platform::Object& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    return *o.AddComponent<clInteractableSearch>();
  }

  // The loot dropped so far.
  std::vector<clInteractableSearch*> Loot() const {
    std::vector<clInteractableSearch*> out;
    for (clInteractableSearch* s : scene.FindObjectsOfType<clInteractableSearch>())
      if (s->GetObject().Name() == "ScavengerLoot") out.push_back(s);
    return out;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
  }
  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }
  // Steps until `done` holds or `seconds` pass; false on time-out.
  template <class Done>
  bool StepUntil(float seconds, Done done) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) {
      Step();
      if (done()) return true;
    }
    return false;
  }

  // Members in this order: the scene goes first, while the systems live;
  // what the game keeps for the process is reset before and after all.
  game_test::ProcessStateReset reset;
  platform::physics::PhysicsWorld physics;
  platform::nav::NavSystem navigation;
  platform::anim::AnimationSystem animation;
  platform::Scene scene;
  clWorld* world = nullptr;
  clMetaDataContainer* meta = nullptr;
  clEngine* engine = nullptr;
  clJumper* player = nullptr;
  HudTexts* hud = nullptr;
  platform::Object* level = nullptr;
};

}  // namespace scavenger_test
