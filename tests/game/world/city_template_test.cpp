// The city as the game ships it: it loads without complaint, fills every
// list the culling works on, every building is wired for the see-through
// and its interior, the tools it demands can be found in it, the scavengers
// can walk from their points, and the way home stands by the start.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/core/clGameRefs.h"
#include "game/flow/flow_test_util.h"
#include "game/interactables/clInteractableNavigate.h"
#include "game/interactables/clInteractableSearch.h"
#include "game/world/clBikeParticles.h"
#include "game/world/clCityManager.h"
#include "game/world/clHideBuildingWalls.h"
#include "game/world/clMainCamera.h"
#include "game/world/clTransparentBuilding.h"
#include "platform/log/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_test_util.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/layers.h"
#include "platform/templates/template.h"

namespace {

using eThing = clScavengingThing::eThing;
using eAction = clInteractableBase::eAction;

// Loads the shipped template afresh for each test, with a bare object registered as the main
// camera.
class CityTemplate : public ::testing::Test {
 protected:
  CityTemplate() {
    game_test::ResetProcessState();
    platform::Object& cam = w.scene.CreateObject("MainCamera");
    clGameRefs::pMainCamera.mAssign(cam);
    root = w.scene.Instantiate("World/City");
    if (root) city = root->GetComponent<clCityManager>();
    // The culled lists are filled while the city runs, not by loading it, so one step is needed
    // before the tests look at them.
    w.Step();
  }
  ~CityTemplate() override { game_test::ResetProcessState(); }

  // Returns the direct children of the named child, or an empty list if there is no such child. A
  // loop over an empty list checks nothing, so callers also require minimum counts at the end.
  std::vector<platform::Object*> Children(const char* name) const {
    std::vector<platform::Object*> out;
    if (platform::Object* o = root->FindChild(name))
      for (platform::Transform* t : o->GetTransform().Children()) out.push_back(&t->GetObject());
    return out;
  }

  // Declared before the world so that it is already capturing when the constructor body loads the
  // city. The first test depends on seeing those lines.
  platform::log::Capture log;
  physics_test::World w;
  platform::Object* root = nullptr;
  clCityManager* city = nullptr;
};

TEST_F(CityTemplate, LoadsCleanlyAndFillsEveryCulledList) {
  ASSERT_NE(city, nullptr);
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
    EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
  }
  for (const auto* list : {&city->pGround, &city->pBuildings, &city->pTerrain, &city->pTrees, &city->pVehicles,
                           &city->pProps, &city->pInteractables, &city->pInBuildings})
    EXPECT_FALSE(list->empty());
  EXPECT_FALSE(city->playerStartLocations.empty());
  ASSERT_GE(city->scavengerAISpawnPoints.size(), 10u);
  ASSERT_EQ(city->scavengerAIPrefabs.size(), 3u);
  // Only asks whether each template exists; no scavenger is created here.
  for (const std::string& p : city->scavengerAIPrefabs) EXPECT_TRUE(platform::templates::Exists(p)) << p;
  ASSERT_NE(root->GetComponentInChildren<clTransparentBuilding>(), nullptr);
  const auto& glass = root->GetComponentInChildren<clTransparentBuilding>()->transpMaterial;
  ASSERT_NE(glass, nullptr);
  EXPECT_TRUE(glass->IsTransparent());
}

TEST_F(CityTemplate, ScavengersCanWalkFromEverySpawnPointToTheStart) {
  auto* surface = root->GetComponent<platform::nav::NavSurface>();
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(surface->Mesh(), nullptr);
  const glm::vec3 start = city->playerStartLocations.front()->Position();
  for (const auto& p : city->scavengerAISpawnPoints) {
    const platform::nav::NavPath path = surface->Mesh()->FindPath(p->Position(), start);
    // Only a Complete path counts, so a route that stops short of the start fails. The length
    // check below also rules out a spawn point lying practically on the start, where a path would
    // prove nothing.
    EXPECT_EQ(path.status, platform::nav::PathStatus::Complete) << p->GetObject().Name();
    EXPECT_GT(path.Length(), 1.0f);
  }
}

TEST_F(CityTemplate, BuildingsAreWiredForSeeThroughAndInteriors) {
  const int walls = platform::LayerFromName("PlayerWalls");
  // Each building that gets through the checks adds to exactly one tally: closed without a
  // Trigger, open with a Trigger but no Door, locked with both.
  int locked = 0, open = 0, closed = 0;
  for (platform::Object* b : Children("Buildings")) {
    SCOPED_TRACE(b->Name());
    EXPECT_EQ(b->Tag(), "BuildingsRoot");
    platform::Object* shell = b->FindChild("Shell");
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->Layer(), walls);
    EXPECT_GE(shell->GetComponents<platform::BoxCollider>().size(), 5u);
    auto* renderer = shell->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->mesh, nullptr);
    // The camera's ray through the building finds the whole shell.
    const glm::vec3 centre = b->GetTransform().Position();
    clTransparentBuilding* see = root->GetComponentInChildren<clTransparentBuilding>();
    // The ray starts 30 up and 30 towards -z and ends 1 above the building's origin. It must
    // return this building's own renderer, so a neighbour's shell caught in its place fails too.
    EXPECT_EQ(see->mCastForBlocking(centre + glm::vec3(0, 30, -30), centre + glm::vec3(0, 1, 0)), renderer);

    platform::Object* trigger = b->FindChild("Trigger");
    if (!trigger) {
      ++closed;
      continue;
    }
    EXPECT_EQ(trigger->Tag(), "LootBuildingTrigger");
    auto* box = trigger->GetComponent<platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    auto* hide = trigger->GetComponent<clHideBuildingWalls>();
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->hidePivot.Get(), shell);
    platform::Object* loot = b->FindChild("Loot");
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(hide->lootRoot.Get(), loot);
    // Loot starts switched off, which is why the search below passes true to take in inactive
    // objects. Each match adds 1, as the comparison converts to 0 or 1.
    EXPECT_FALSE(loot->ActiveSelf());
    int gifts = 0;
    for (auto* s : loot->GetComponentsInChildren<clInteractableSearch>(true))
      gifts += s->result == clInteractableBase::eResult::GIVE_THING;
    EXPECT_GE(gifts, 2);
    // Blockers keep the player in while the shell is hidden.
    platform::Object* blockers = b->FindChild("Blockers");
    ASSERT_NE(blockers, nullptr);
    EXPECT_NE(blockers->Layer(), walls);

    platform::Object* door = b->FindChild("Door");
    if (!door) {
      ++open;
      // A building without a door must leave this handle empty, so that nothing stale is referred
      // to.
      EXPECT_FALSE(hide->door);
      continue;
    }
    ++locked;
    EXPECT_EQ(hide->door.Get(), door);
    EXPECT_NE(door->GetComponent<platform::BoxCollider>(), nullptr);
    auto* lock = b->FindChild("Lock")->GetComponent<clInteractableSearch>();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->action, eAction::REQUIRES_TOOL);
    EXPECT_EQ(lock->requiredTool, eThing::TOOL_LOCKPICK);
    // The lock and the trigger must name the same door object: the trigger through hide->door, the
    // lock as the mesh to hide on its result.
    EXPECT_EQ(lock->hideMeshOnResult.Get(), door);
  }
  // These minimums also catch a missing or empty Buildings child, for which the loop above would
  // run no checks at all.
  EXPECT_GE(locked, 3);
  EXPECT_GE(open, 3);
  EXPECT_GE(closed, 1);
}

TEST_F(CityTemplate, EveryToolItDemandsCanBeFoundWithoutIt) {
  // What each tool opens, and where it can be found without that tool.
  std::map<eThing, int> demanded;
  std::set<eThing> foundWithout[15];
  std::map<eThing, int> sources;
  // True takes in inactive objects, so the loot inside buildings is counted although it starts
  // switched off.
  for (auto* s : root->GetComponentsInChildren<clInteractableSearch>(true)) {
    const bool needs = s->action == eAction::REQUIRES_TOOL;
    if (needs) ++demanded[s->requiredTool];
    if (s->result == clInteractableBase::eResult::GIVE_THING) {
      const auto kind = s->resultThing;
      // A source counts only if it can be opened without the tool it gives. A search that needs a
      // crowbar and gives a lockpick counts for the lockpick, while one that needs a crowbar and
      // gives a crowbar does not count.
      if (kind == eThing::TOOL_LOCKPICK || kind == eThing::TOOL_CROWBAR)
        if (!needs || s->requiredTool != kind) ++sources[kind];
    }
  }
  EXPECT_GE(demanded[eThing::TOOL_LOCKPICK], 3);
  EXPECT_GE(demanded[eThing::TOOL_CROWBAR], 3);
  // Indexing the map with a tool that has no source yields 0, so such a tool fails here instead of
  // being passed over.
  for (const auto& [tool, n] : demanded) EXPECT_GE(sources[tool], 2) << "tool " << static_cast<int>(tool);
  // Vehicles hold both kinds: some need the crowbar, some only time.
  int crowbar = 0, free = 0;
  // Looks at the first search found on each vehicle and skips vehicles that have none. Each search
  // adds to at most one tally, and one demanding a tool other than the crowbar adds to neither.
  for (platform::Object* v : Children("Vehicles"))
    if (auto* s = v->GetComponentInChildren<clInteractableSearch>()) {
      crowbar += s->action == eAction::REQUIRES_TOOL && s->requiredTool == eThing::TOOL_CROWBAR;
      free += s->action != eAction::REQUIRES_TOOL;
    }
  EXPECT_GE(crowbar, 3);
  EXPECT_GE(free, 1);
}

TEST_F(CityTemplate, TheWayHomeAndTheBikeStandByTheStart) {
  const glm::vec3 start = city->playerStartLocations.front()->Position();
  auto* exit = root->GetComponentInChildren<clInteractableNavigate>();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->destination, clInteractableNavigate::eNavigation::SHELTER);
  EXPECT_EQ(exit->harvestCountBeforeDepletion, -1);
  // Together with the check below, this keeps the exit in a ring around the start: farther than
  // its own actionRange but nearer than 6 units. Raising actionRange to 6 or more would leave no
  // valid place for it.
  EXPECT_LT(glm::distance(exit->GetTransform().Position(), start), 6.0f);
  // Not in reach from the start itself, so no prompt comes on arrival.
  EXPECT_GT(glm::distance(exit->GetTransform().Position(), start), exit->actionRange);
  auto* marker = root->GetComponentInChildren<clBikeParticles>();
  ASSERT_NE(marker, nullptr);
  // All three references have to be set in the template; a single empty one fails the check.
  EXPECT_TRUE(marker->particles && marker->txt && marker->sr);
  EXPECT_LT(glm::distance(marker->GetTransform().Position(), start), 6.0f);
}

}  // namespace
