// Keeping the player in sight on a level: what stands between the main
// camera and the player fades out of the way and comes back once it no
// longer does; the player, what it stands on and the city's buildings are
// left alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/templates/template.h"
#include "game/runobjects/clPlatformBase.h"
#include "game/player/player_test_util.h"
#include "game/world/clOccluderFader.h"

namespace {

using player_test::PlayerWorld;
namespace render = platform::render;

class OccluderFade : public PlayerWorld {
 protected:
  OccluderFade() {
    platform::Object& cam = scene.CreateObject("MainCamera");
    cam.AddComponent<platform::Camera>();
    camera = cam.AddComponent<clMainCamera>();
    camera->SkipInitialFlyBy();
    fader = scene.CreateObject("OccluderFader").AddComponent<clOccluderFader>();
    // The level's map, where what can stand in the way is placed.
    platform::Object& map = scene.CreateObject("Map", &director->GetTransform());
    director->platformsArray.push_back(platform::Handle<clPlatformBase>(map.AddComponent<clPlatformBase>()));
    mapRoot = &map.GetTransform();
    clEngine::gameIsLive = true;
  }

  platform::MeshRenderer& Mesh(const std::string& name, const glm::vec3& at, const glm::vec3& scale,
                               platform::Transform* parent = nullptr) {
    platform::Object& o = scene.CreateObject(name, parent ? parent : mapRoot);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(scale);
    auto* r = o.AddComponent<platform::MeshRenderer>();
    r->mesh = render::LoadMesh("Cube");
    r->SetSharedMaterial(std::make_shared<render::Material>(glm::vec4(0.2f, 0.6f, 0.2f, 1)));
    return *r;
  }
  // The game's own tree standing at `at`, and its leaves.
  platform::Object* Tree(const glm::vec3& at) {
    platform::Object* tree = scene.Instantiate("Game/Interactables/Tree", mapRoot);
    if (tree) tree->GetTransform().SetPosition(at);
    return tree;
  }
  static platform::MeshRenderer* Leaves(platform::Object* tree) {
    platform::Transform* low = tree ? tree->GetTransform().Find("Collapsable/Leaves/Crown") : nullptr;
    return low ? low->GetObject().GetComponent<platform::MeshRenderer>() : nullptr;
  }
  static bool SeeThrough(const platform::MeshRenderer& r) { return r.MaterialFor(0).IsTransparent(); }

  clMainCamera* camera = nullptr;
  clOccluderFader* fader = nullptr;
  platform::Transform* mapRoot = nullptr;
};

TEST_F(OccluderFade, ATreeInFrontOfThePlayerFadesAndComesBack) {
  platform::templates::ClearCache();
  // The camera follows from 7.5 behind and 7 above the player at the origin.
  platform::MeshRenderer* inFront = Leaves(Tree({0, 0, -3}));
  platform::Object* asideTree = Tree({6, 0, -3});
  platform::MeshRenderer* aside = Leaves(asideTree);
  ASSERT_TRUE(inFront && aside);
  const render::MaterialPtr own = inFront->SharedMaterial();
  const glm::vec4 ownColor = own->color;
  platform::MeshRenderer& ground = Mesh("Ground", {0, -0.05f, 0}, {40, 0.1f, 40});
  platform::MeshRenderer& planks = Mesh("Planks", {0, 0.1f, 0.3f}, {1.4f, 0.2f, 1.4f});
  platform::MeshRenderer& body = Mesh("Body", {0, 1, 0}, {0.6f, 1.8f, 0.4f}, &player->GetTransform());
  StartPlaying();

  Frames(30);
  EXPECT_TRUE(SeeThrough(*inFront));
  EXPECT_NEAR(fader->mAlphaOf(*inFront), clOccluderFader::cFADED_ALPHA, 1e-4f);
  EXPECT_NEAR(inFront->MaterialFor(0).color.a, clOccluderFader::cFADED_ALPHA, 1e-4f);
  // Its own material, shared with every other tree, is untouched.
  EXPECT_EQ(own->color, ownColor);
  EXPECT_FALSE(own->IsTransparent());
  for (const platform::MeshRenderer* r : {aside, &ground, &planks, &body}) {
    SCOPED_TRACE(r->GetObject().Name());
    EXPECT_FALSE(SeeThrough(*r));
  }

  // The player walks out from behind it: the tree fades back in and has its
  // own material again.
  player->GetTransform().SetPosition({-6, 0, 0});
  Frames(5);
  EXPECT_TRUE(SeeThrough(*inFront));
  EXPECT_GT(fader->mAlphaOf(*inFront), clOccluderFader::cFADED_ALPHA);
  Frames(40);
  EXPECT_EQ(inFront->SharedMaterial(), own);
  EXPECT_EQ(fader->mFadedCount(), 0u);

  // What moves into the way from afar is seen within a second.
  asideTree->GetTransform().SetPosition({-6, 0, -3});
  Frames(70);
  EXPECT_TRUE(SeeThrough(*aside));
}

TEST_F(OccluderFade, LeavesTheCitysBuildingsAndGoneThingsAlone) {
  platform::Object& building = scene.CreateObject("Building", mapRoot);
  building.SetTag("BuildingsRoot");
  platform::MeshRenderer& wall = Mesh("Wall", {0, 2, -3}, {6, 4, 0.5f}, &building.GetTransform());
  platform::MeshRenderer& crate = Mesh("Crate", {0, 3.5f, -4}, {2, 2, 2});
  StartPlaying();
  Frames(10);
  EXPECT_FALSE(SeeThrough(wall));
  ASSERT_TRUE(SeeThrough(crate));
  // Gone while faded: forgotten, nothing to give back.
  scene.DestroyImmediate(&crate.GetObject());
  Frames(2);
  EXPECT_EQ(fader->mFadedCount(), 0u);
}

TEST(OccluderFadeSight, TheSightLineStopsShortOfThePlayer) {
  platform::Scene scene;
  platform::Object& o = scene.CreateObject("Box");
  auto* r = o.AddComponent<platform::MeshRenderer>();
  r->mesh = render::LoadMesh("Cube");
  const glm::vec3 eye{0, 7, -7.5f}, target{0, 1.6f, 0};
  const struct {
    const char* name;
    glm::vec3 at, scale, euler;
    bool blocks;
  } cases[] = {
      {"across the middle", {0, 4.3f, -3.75f}, {1, 1, 1}, {0, 0, 0}, true},
      {"turned, across the middle", {0, 4.3f, -3.75f}, {3, 0.2f, 0.2f}, {0, 90, 0}, true},
      {"beside the line by more than the radius", {1.2f, 4.3f, -3.75f}, {1, 1, 1}, {0, 0, 0}, false},
      {"beside the line within the radius", {0.8f, 4.3f, -3.75f}, {1, 1, 1}, {0, 0, 0}, true},
      {"behind the player", {0, 1.6f, 2}, {1, 1, 1}, {0, 0, 0}, false},
      {"touching the player's back", {0, 1.6f, 0.6f}, {0.4f, 1, 0.4f}, {0, 0, 0}, false},
      {"behind the camera", {0, 8, -9.5f}, {1, 1, 1}, {0, 0, 0}, false},
      {"squashed flat", {0, 4.3f, -3.75f}, {1, 0, 1}, {0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    o.GetTransform().SetPosition(c.at);
    o.GetTransform().SetLocalScale(c.scale);
    o.GetTransform().SetLocalEulerAngles(c.euler);
    EXPECT_EQ(clOccluderFader::mBlocksSight(*r, eye, target, clOccluderFader::cSIGHT_RADIUS), c.blocks);
  }
  // A line of no length blocks nothing.
  EXPECT_FALSE(clOccluderFader::mBlocksSight(*r, target, target, clOccluderFader::cSIGHT_RADIUS));
}

}  // namespace
