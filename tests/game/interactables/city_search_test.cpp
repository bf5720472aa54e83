// The city's containers, vehicles, locked doors and the way home, worked
// through the real scanner and player: what needs a lockpick or a crowbar,
// what it gives and takes, the library perk's bonus, the interior that
// opens with the door, and travel points that never freeze the player.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/core/clNotificationCenter.h"
#include "game/economy/clConstruct.h"
#include "game/interactables/clInteractableNavigate.h"
#include "game/interactables/clInteractableSearch.h"
#include "game/menus/clGenericPopups.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/profile_test_util.h"
#include "game/player/player_test_util.h"
#include "game/things/clInventorySourceBase.h"
#include "game/world/clHideBuildingWalls.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"

namespace {

using eThing = clScavengingThing::eThing;

// The physics world outlives the scene of the player's world.
struct PhysicsFirst {
  platform::physics::PhysicsWorld physics;
};

// Bases are built in the order listed and torn down in reverse, so the scene, which is handed a
// pointer to the physics world in the constructor, is gone before the world it points to.
class CitySearch : public PhysicsFirst, public player_test::PlayerWorld {
 protected:
  CitySearch() {
    scene.GetServices().physics = &physics;
    scene.AddSystem(&physics);
    profiles = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profiles);
    // The game's menus, for the take-item and travel prompts.
    platform::Object* m = scene.Instantiate("Menus/MenuManager");
    // EXPECT and an explicit null check, because gtest's fatal assertions cannot be used in a
    // constructor; a missing template fails the test without a crash here.
    EXPECT_NE(m, nullptr);
    if (m) {
      clGameRefs::pMenuManager.mAssign(*m);
      Frames(1);
      m->GetComponent<clMenuManager>()->Initialize();
      Frames(30);
    }
    // The scanner at head height, as on the player's template.
    scanner->GetTransform().SetLocalPosition({0, clInteractableScanner::cSCANNER_HEIGHT, 0});
    scanner->SetEnabled(true);
    player->loadout.bagMaxCapacity = 30;
    StartPlaying();
  }

  // A template with its interactable 1.2 ahead of the player, at the height
  // of a car's boot.
  clInteractableBase* PlaceAhead(const char* path) {
    // Returns null after a recorded failure, so callers assert on the result before using it.
    platform::Object* o = scene.Instantiate(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return nullptr;
    auto* it = o->GetComponentInChildren<clInteractableBase>();
    EXPECT_NE(it, nullptr) << path;
    if (!it) return nullptr;
    const glm::vec3 target = player->GetTransform().Position() + glm::vec3(0, 1.0f, 1.2f);
    // Shifts the whole template by the offset its interactable still has to go, since the
    // interactable may sit on a child. If the root is at the origin and the child at height 0.4, a
    // target height of 1.0 lifts the root by 0.6 and brings the child to exactly 1.0.
    o->GetTransform().Translate(target - it->GetTransform().Position());
    return it;
  }

  // Frames until the player is asked something or `it` is used up, at most
  // `seconds`; the seconds it took, or -1.
  float RunUntilDone(const clInteractableBase* it, float seconds) {
    // A handle rather than the bare pointer, as the interactable may be destroyed while the frames
    // run. The loop's condition tests the handle before it reads the object through it. The
    // const_cast only serves the handle's type.
    platform::Handle<clInteractableBase> h(const_cast<clInteractableBase*>(it));
    for (int f = 1; f <= static_cast<int>(seconds / player_test::kFrame); ++f) {
      Frames(1);
      if (player->IsAwaitingItemAnswer() || player->IsAwaitingNavigationAnswer() || !h ||
          !h->GetObject().ActiveInHierarchy())
        return f * player_test::kFrame;
    }
    // The earliest success is one whole frame, so a positive result means done and a negative one
    // means the time ran out; zero comes up in neither case.
    return -1;
  }

  // Takes the place of a button press in the popup by posting the result the popup would report.
  // The player reacts within the call, so tests check the outcome straight after it without
  // running a frame.
  static void Answer(const char* name, int result) {
    clNotificationCenter::PostNotification(nullptr, name, clNotification::tData{{clPopupManager::HASH_RESULT, result}});
  }

  // Reads the library's record, changes the level alone and writes it back, so the other fields of
  // the record keep their values.
  void SetLibrary(int level) {
    clProfileManagerDefs::stConstructData d =
        profiles->mGetGameConstruct(static_cast<int>(clConstruct::eConstructID::LIBRARY));
    d.level = level;
    profiles->mSetGameConstruct(static_cast<int>(clConstruct::eConstructID::LIBRARY), d);
  }

  clProfileManager* profiles = nullptr;
};

TEST_F(CitySearch, ContainersAndVehiclesWithAndWithoutTheirTools) {
  const int none = -1;
  // Each row pairs a starting bag with the outcome. The red car shows the pattern: empty-handed or
  // with a lockpick it stays shut and the lockpick is kept, while with two crowbars it yields 2 to
  // 4 fuel and one crowbar is left. The van's row carries both tools to show that just the fitting
  // one is spent.
  const struct {
    const char* path;
    std::map<eThing, int> bag;
    int gives;  // eThing, or none when it never completes
    int lo, hi;
    std::map<eThing, int> left;  // tools after the search
  } cases[] = {
      {"Game/Buildings/Car_Red", {}, none, 0, 0, {}},
      {"Game/Buildings/Car_Red", {{eThing::TOOL_LOCKPICK, 1}}, none, 0, 0, {{eThing::TOOL_LOCKPICK, 1}}},
      {"Game/Buildings/Car_Red", {{eThing::TOOL_CROWBAR, 2}}, int(eThing::RES_FUEL), 2, 4, {{eThing::TOOL_CROWBAR, 1}}},
      {"Game/Buildings/Car_Blue", {{eThing::TOOL_CROWBAR, 1}}, int(eThing::RES_BATTERY), 1, 2, {{eThing::TOOL_CROWBAR, 0}}},
      {"Game/Buildings/Van_White", {{eThing::TOOL_CROWBAR, 1}, {eThing::TOOL_LOCKPICK, 1}}, int(eThing::RES_TOOL), 1,
       2, {{eThing::TOOL_CROWBAR, 0}, {eThing::TOOL_LOCKPICK, 1}}},
      {"Game/Buildings/Car_Rust", {}, int(eThing::RES_METAL), 2, 4, {}},
      {"Game/Buildings/Locker", {{eThing::TOOL_CROWBAR, 1}}, none, 0, 0, {{eThing::TOOL_CROWBAR, 1}}},
      {"Game/Buildings/Locker", {{eThing::TOOL_LOCKPICK, 1}}, int(eThing::TOOL_CROWBAR), 1, 1, {{eThing::TOOL_LOCKPICK, 0}}},
      {"Game/Buildings/Dumpster", {}, int(eThing::RES_FOOD), 1, 2, {}},
      {"Game/Buildings/Toolbox", {}, int(eThing::TOOL_LOCKPICK), 1, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path << " with " << c.bag.size() << " kinds of tool");
    // The bag is shared by all rows, so what the last row left or gained is dropped before this
    // row's tools go in.
    bag->EraseContents();
    for (const auto& [kind, n] : c.bag) bag->AddThing(kind, n);
    clInteractableBase* it = PlaceAhead(c.path);
    ASSERT_NE(it, nullptr);
    const float took = RunUntilDone(it, 4.0f);
    if (c.gives == none) {
      EXPECT_LT(took, 0);
      // Zero progress tells a search that never began from one that was merely too slow for the
      // four seconds.
      EXPECT_FLOAT_EQ(it->activationLerpVal, 0);
      EXPECT_TRUE(it->GetObject().ActiveInHierarchy());
    } else {
      ASSERT_GT(took, 0);
      // The tolerance leaves room for the few frames the scanner may take to find its target
      // before the time starts to count.
      EXPECT_NEAR(took, it->baseActivationTime, 0.1f);
      ASSERT_TRUE(player->IsAwaitingItemAnswer());
      EXPECT_EQ(static_cast<int>(player->loadout.thingBuffer.Kind()), c.gives);
      EXPECT_GE(player->loadout.thingBuffer.amount, c.lo);
      EXPECT_LE(player->loadout.thingBuffer.amount, c.hi);
      // The held amount and the offer are both read before the answer, so the sum below does not
      // depend on what the buffer holds once the item is accepted.
      const int before = bag->GetThingAmount(player->loadout.thingBuffer.Kind());
      const int offered = player->loadout.thingBuffer.amount;
      Answer("NTF_ACCEPT_ITEM_RESULT", clPopupManager::RESULT_BTN_A);
      EXPECT_EQ(bag->GetThingAmount(static_cast<eThing>(c.gives)), before + offered);
      // Used up: the search went away with its completion.
      EXPECT_FALSE(it->GetObject().ActiveSelf());
    }
    // Checked for refused searches too: a tool that does not fit must still be in the bag.
    for (const auto& [kind, n] : c.left) EXPECT_EQ(bag->GetThingAmount(kind), n) << "tool " << int(kind);
    // Destroys from the root, since the interactable may be a child and the rest of the template
    // would otherwise stand in the way of the next row. `it` must not be used after this.
    scene.DestroyImmediate(&it->GetObject().GetTransform().Root()->GetObject());
    Frames(40);  // the scanner's resume delay
  }
}

// A container as it stands in the city, on the ground, its nearest side
// `gap` ahead of the player's body: what a player walking up to it reaches.
clInteractableBase* PlaceOnTheGroundBeside(platform::Scene& scene, const clJumper& player, const char* path,
                                           float gap) {
  platform::Object* o = scene.Instantiate(path);
  if (!o) return nullptr;
  // Starts far above any real coordinate so that the first mesh replaces it. The template needs at
  // least one mesh, or the shift below would be computed from this starting value.
  glm::vec3 lo(1e9f);
  for (const platform::MeshRenderer* m : o->GetComponentsInChildren<platform::MeshRenderer>()) {
    const platform::Transform& t = m->GetTransform();
    // Takes each mesh as an unrotated box of its world scale and keeps the lowest corner on each
    // axis separately, so height and depth may come from different meshes.
    lo = glm::min(lo, t.Position() - 0.5f * t.LossyScale());
  }
  const glm::vec3 feet = player.GetTransform().Position();
  const float body = 0.35f;  // the player's capsule
  // Puts the lowest point level with the feet and the nearest face past the capsule. With the feet
  // at z 0, a gap of 0.05 and a nearest face at -0.5, the shift is 0.9 and the face ends at 0.4.
  // Sideways nothing moves.
  o->GetTransform().Translate(glm::vec3(0, feet.y - lo.y, feet.z + body + gap - lo.z));
  return o->GetComponentInChildren<clInteractableBase>();
}

TEST_F(CitySearch, ContainersOnTheGroundAreSearchedFromRightBesideThem) {
  // The locker comes up once for each gap and costs a lockpick to open, so one would not surely
  // do; three cover both visits.
  bag->AddThing(eThing::TOOL_LOCKPICK, 3);
  for (const char* path : {"Game/Buildings/Crate", "Game/Buildings/Toolbox", "Game/Buildings/Dumpster",
                           "Game/Buildings/Locker", "Game/Scavengers/ScavengerLoot"}) {
    for (float gap : {0.05f, 0.5f}) {
      SCOPED_TRACE(testing::Message() << path << ", " << gap << " from the player");
      clInteractableBase* it = PlaceOnTheGroundBeside(scene, *player, path, gap);
      ASSERT_NE(it, nullptr);
      EXPECT_GT(RunUntilDone(it, 4.0f), 0) << "never in reach";
      EXPECT_TRUE(player->IsAwaitingItemAnswer());
      // The find is refused so that the bag does not fill up or gain tools from one container to
      // the next.
      Answer("NTF_ACCEPT_ITEM_RESULT", clPopupManager::RESULT_BTN_B);
      scene.DestroyImmediate(&it->GetObject().GetTransform().Root()->GetObject());
      Frames(40);
    }
  }
}

TEST_F(CitySearch, LibraryPerkRaisesBothBounds) {
  SetLibrary(2);
  bag->AddThing(eThing::TOOL_CROWBAR, 1);
  // Fuel 2 … 4 becomes 4 … 6.
  clInteractableBase* it = PlaceAhead("Game/Buildings/Car_Red");
  ASSERT_GT(RunUntilDone(it, 4.0f), 0);
  EXPECT_GE(player->loadout.thingBuffer.amount, 4);
  EXPECT_LE(player->loadout.thingBuffer.amount, 6);
}

TEST_F(CitySearch, TheWayHomeAsksEveryTimeAndTravelsOnYes) {
  auto* exit = dynamic_cast<clInteractableNavigate*>(PlaceAhead("Game/Buildings/ExitToShelter"));
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->destination, clInteractableNavigate::eNavigation::SHELTER);
  // Two refusals on the same exit: each must free the player and leave the exit standing, so that
  // it can ask again on the next visit. The yes comes on the third.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_GT(RunUntilDone(exit, 3.0f), 0);
    ASSERT_TRUE(player->IsAwaitingNavigationAnswer());
    EXPECT_EQ(clJumper::bufferDestination, clJumper::eNavigation::SHELTER);
    // The player is held still while the question is open, which is why a refusal has to release
    // him again.
    EXPECT_FALSE(player->steering.canMove);
    Answer("NTF_ACCEPT_NAVIGATION_RESULT", clPopupManager::RESULT_BTN_B);
    EXPECT_TRUE(player->steering.canMove);
    EXPECT_TRUE(exit->GetObject().ActiveSelf());
    Frames(2);
  }
  ASSERT_GT(RunUntilDone(exit, 3.0f), 0);
  Answer("NTF_ACCEPT_NAVIGATION_RESULT", clPopupManager::RESULT_BTN_A);
  // Accepting is checked by the request to travel; no scene change is waited for here.
  EXPECT_TRUE(player->flagExecuteNavigation);
}

TEST_F(CitySearch, TravelToNowhereLeavesThePlayerFree) {
  auto* broken = dynamic_cast<clInteractableNavigate*>(PlaceAhead("Game/Buildings/ExitToShelter"));
  ASSERT_NE(broken, nullptr);
  // A value outside the named destinations, as broken scene data could hold.
  broken->destination = static_cast<clInteractableNavigate::eNavigation>(7);
  Frames(4 * 60);
  // Exactly one line over all those frames: the error must not repeat while the player keeps
  // standing in front of the exit.
  EXPECT_EQ(log.Count("ERROR: Unknown navigation 7 on ExitToShelter"), 1u);
  EXPECT_FALSE(player->IsAwaitingNavigationAnswer());
  EXPECT_TRUE(player->steering.canMove);
  // A scanner left paused would keep every later interactable from working, including this exit
  // once its destination is valid.
  EXPECT_FALSE(scanner->isPaused);
  // Mended, it works as any other.
  broken->destination = clInteractableNavigate::eNavigation::MARKET;
  ASSERT_GT(RunUntilDone(broken, 3.0f), 0);
  EXPECT_EQ(clJumper::bufferDestination, clJumper::eNavigation::MARKET);
}

// A locked building of the city: the lockpick opens its door, and then the
// interior shows while the player is inside.
TEST_F(CitySearch, LockedBuildingOpensWithALockpick) {
  platform::Object* city = scene.Instantiate("World/City");
  ASSERT_NE(city, nullptr);
  platform::Object* buildings = city->FindChild("Buildings");
  ASSERT_NE(buildings, nullptr);
  platform::Object* building = nullptr;
  // Takes the first building that has a door, so the test does not depend on the names or the
  // order of the city's buildings.
  for (platform::Transform* t : buildings->GetTransform().Children())
    if (t->GetObject().FindChild("Door")) {
      building = &t->GetObject();
      break;
    }
  ASSERT_NE(building, nullptr) << "the city has no locked building";
  platform::Object* door = building->FindChild("Door");
  platform::Object* walls = building->FindChild("Shell");
  platform::Object* loot = building->FindChild("Loot");
  auto* lock = building->FindChild("Lock")->GetComponent<clInteractableSearch>();
  auto* trigger = building->FindChild("Trigger")->GetComponent<platform::BoxCollider>();
  ASSERT_TRUE(door && walls && loot && lock && trigger);
  Frames(1);
  EXPECT_FALSE(loot->ActiveSelf());

  // Stand before the lock, facing the door.
  glm::vec3 toDoor = door->GetTransform().Position() - lock->GetTransform().Position();
  // Flattened before normalising so that the player looks level and the distance is measured along
  // the ground. The lock must not be straight above or below the door, or no direction would be
  // left to normalise.
  toDoor.y = 0;
  toDoor = glm::normalize(toDoor);
  // On the far side of the lock from the door. With the lock at z -0.4 and the door at z 0 the
  // direction is +z and the player stands at z -1.6, the lock 1.2 ahead and the door behind it.
  glm::vec3 stand = lock->GetTransform().Position() - 1.2f * toDoor;
  stand.y = 0;
  player->GetTransform().SetPosition(stand);
  player->GetTransform().LookAt(stand + toDoor);

  // Shut: going in shows nothing.
  player->OnTriggerEnter(*trigger);
  // The trigger events are called directly, so the player keeps his place before the lock while
  // the building is told he is inside.
  EXPECT_TRUE(walls->ActiveSelf());
  EXPECT_FALSE(loot->ActiveSelf());
  player->OnTriggerExit(*trigger);
  EXPECT_LT(RunUntilDone(lock, 3.0f), 0);
  EXPECT_TRUE(door->ActiveSelf());

  // Two, so that the one left over shows that opening takes a single lockpick and not the whole
  // stack.
  bag->AddThing(eThing::TOOL_LOCKPICK, 2);
  ASSERT_GT(RunUntilDone(lock, 4.0f), 0);
  // The lock gives nothing but the way in, and takes one lockpick.
  EXPECT_FALSE(player->IsAwaitingItemAnswer());
  EXPECT_FALSE(door->ActiveSelf());
  EXPECT_FALSE(lock->GetObject().ActiveSelf());
  EXPECT_EQ(bag->GetThingAmount(eThing::TOOL_LOCKPICK), 1);

  // Entered afresh, as the earlier visit was closed with its exit event. With the door open the
  // same event now swaps the shell for the loot, and leaving swaps them back.
  player->OnTriggerEnter(*trigger);
  EXPECT_FALSE(walls->ActiveSelf());
  EXPECT_TRUE(loot->ActiveSelf());
  EXPECT_FALSE(loot->GetComponentsInChildren<clInteractableSearch>().empty());
  player->OnTriggerExit(*trigger);
  EXPECT_TRUE(walls->ActiveSelf());
  EXPECT_FALSE(loot->ActiveSelf());
}

}  // namespace
