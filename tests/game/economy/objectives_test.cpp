// The objectives chain in the shelter: it resumes from the profile, skips
// objectives whose construct already stands, advances on builds and ends
// for good after the last one.
#include <gtest/gtest.h>

#include <string>

#include "game/economy/clConstructCrafter.h"
#include "game/economy/clConstructGenerator.h"
#include "game/economy/clConstructPerk.h"
#include "game/economy/clObjectiveHelper.h"
#include "game/economy/constructs_test_util.h"
#include "game/flow/clEngine.h"
#include "game/interactables/clInteractableScanner.h"
#include "game/player/clJumper.h"
#include "game/world/clShelter.h"
#include "game/world/clWorld.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"

namespace {

using namespace construct_test;
using Loc = clWorld::eWorldLocation;
using Ev = clObjectiveHelper::eObjectiveEvent;

// Runs the objective helper in a small shelter world and checks its index, its state and the box
// it shows. A test calls Build first, which stores the starting index in the profile before the
// helper exists, and then steps frames so the helper can pick it up. After that it feeds builds,
// notifications or world changes. Notifications go through a static function, so they also test
// what happens once the chain has ended. SavedIndex reads the profile file again and so shows what
// was saved, not what the helper holds in memory.
class Objectives : public ConstructScene {
 protected:
  // A world whose shelter holds constructs 0 … 9 at the positions of their
  // ids (or the first `count` of them), a player, and the objective box.
  void Build(int objectiveIndex, int count = 10) {
    // This is a copy, so the new index reaches the profile only through mSetShelterData. It must
    // be in place before the helper is made further down, because the helper resumes from it.
    auto shelterData = profile->mGetShelterData();
    shelterData.objectiveIndex = objectiveIndex;
    profile->mSetShelterData(shelterData);

    platform::Object& engineObject = scene.CreateObject("Engine");
    auto* engine = engineObject.AddComponent<clEngine>();
    // The engine is only needed as the way from clGameRefs to the player; its own updates would
    // play a run.
    engine->SetEnabled(false);
    player = scene.CreateObject("Player", &engineObject.GetTransform()).AddComponent<clJumper>();
    player->SetEnabled(false);
    platform::Object& scannerObject = scene.CreateObject("Scanner");
    scanner = scannerObject.AddComponent<clInteractableScanner>();
    scanner->SetEnabled(false);  // the test says where the player stands
    player->scanner = platform::Handle<clInteractableScanner>(scanner);
    engine->jumper = platform::Handle<clJumper>(player);
    clGameRefs::pEngine.mAssign(engineObject);

    shelterObject = &scene.CreateObject("Shelter");
    shelter = shelterObject->AddComponent<clShelter>();
    for (int id = 0; id < count; ++id) {
      clConstruct* c = nullptr;
      const auto cid = static_cast<Id>(id);
      // The component type follows the id: 0 to 3 are generators, 4 to 8 perks and 9 the crafter.
      // A count of 3 therefore gives three generators and nothing else.
      if (id <= 3)
        c = Make<clConstructGenerator>("C" + std::to_string(id), [&](clConstructGenerator& g) { g.constructID = cid; },
                                       shelterObject);
      else if (id <= 8)
        c = Make<clConstructPerk>("C" + std::to_string(id), [&](clConstructPerk& p) { p.constructID = cid; },
                                  shelterObject);
      else
        c = Make<clConstructCrafter>("C9", [&](clConstructCrafter& k) { k.constructID = cid; }, shelterObject);
      // Appending in id order makes the position in the list equal to the id, which At relies on.
      shelter->constructs.emplace_back(&c->GetObject());
    }
    world = Make<clWorld>("World", [&](clWorld& w) { w.worldLocations.emplace_back(shelter); });
    // The shelter has to be the active location before frames run, since the helper ends its chain
    // anywhere else.
    world->ActivateWorld(Loc::cLOCATION_SHELTER);

    platform::Object& box = scene.CreateObject("Box");
    text = box.AddComponent<platform::TextLabel>();
    base = scene.CreateObject("Base").AddComponent<platform::SpriteRenderer>();
    helper = Make<clObjectiveHelper>("Objectives", [&](clObjectiveHelper& h) {
      h.txtObjective = platform::Handle<platform::TextLabel>(text);
      h.srBase = platform::Handle<platform::SpriteRenderer>(base);
    });
    // A static flag, raised before the tests step frames: the helper goes DEAD once it finds it
    // false.
    clEngine::gameIsLive = true;
  }

  int SavedIndex() {
    // A second manager outside the scene, pointed at the same file. A failed load is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    clProfileManager reread;
    reread.pFilePath = profile->pFilePath;
    EXPECT_TRUE(reread.mLoadData());
    return reread.mGetShelterData().objectiveIndex;
  }
  // The id must be below the count given to Build, as the index is used directly. An empty handle
  // gives null.
  clConstruct* At(Id id) const {
    const platform::Object* o = shelter->constructs[static_cast<size_t>(id)].Get();
    return o ? o->GetComponent<clConstruct>() : nullptr;
  }

  clJumper* player = nullptr;
  clInteractableScanner* scanner = nullptr;
  platform::Object* shelterObject = nullptr;
  clShelter* shelter = nullptr;
  clWorld* world = nullptr;
  platform::TextLabel* text = nullptr;
  platform::SpriteRenderer* base = nullptr;
  clObjectiveHelper* helper = nullptr;
};

TEST_F(Objectives, AFreshProfileAsksForThePlantBoxAndBuildingItAdvancesAndSaves) {
  Build(0);
  Frames(3);
  EXPECT_EQ(helper->currentState, clObjectiveHelper::eState::IDLE);
  EXPECT_TRUE(helper->isDisplaying);
  EXPECT_TRUE(text->Enabled());
  EXPECT_EQ(text->text.find("BUILD THE PLANTBOX \nTO GENERATE FOOD"), 0u);  // wrapped at 20
  Stock(eThing::RES_WOOD, 10);
  auto* plantBox = static_cast<clConstructGenerator*>(At(Id::PLANT_BOXES));
  // Wood is made the sole requirement because it is the one resource stocked above.
  plantBox->requirements = {eThing::RES_WOOD};
  plantBox->UpdateGeneratorParameters();
  // The test sends no notification itself: the upgrade alone has to move the index from 0 to 1 and
  // save it.
  plantBox->AttemptUpgradeGenerator(true);
  EXPECT_EQ(helper->currentObjectiveIndex, 1);
  EXPECT_EQ(SavedIndex(), 1);
  EXPECT_TRUE(profile->mGetShelterData().shelterTutorial);  // kept
  Frames(2);
  EXPECT_EQ(text->text.find("BUILD THE MATERIALS"), 0u);
}

TEST_F(Objectives, ConstructsBuiltBeforeTheirTurnCompleteOneObjectivePerFrame) {
  // The slots are filled before Build, so the constructs already stand when the chain first looks
  // at them.
  SetSlot(Id::PLANT_BOXES, 1, 0, kNow);
  SetSlot(Id::RAW_MATERIALS, 2, 0, kNow);
  Build(0);
  // Two objectives need two steps, 0 to 1 to 2. The spare frames show that the chain then stops at
  // the unbuilt workbench.
  Frames(8);
  EXPECT_EQ(helper->currentObjectiveIndex, 2);  // the workbench is next, and not built
  EXPECT_EQ(SavedIndex(), 2);
}

TEST_F(Objectives, ABuildOutOfOrderCountsOnceItsObjectiveComesUp) {
  Build(0);
  Frames(3);
  // The workbench belongs to index 2, so at index 0 this event matches nothing and is not
  // remembered.
  clObjectiveHelper::NotifyObjectiveEvent(Ev::BUILD_CONSTRUCT, static_cast<int>(Id::WORKBENCH));
  EXPECT_EQ(helper->currentObjectiveIndex, 0);
  // The level is what counts later: when index 2 comes up, the helper sees a standing construct
  // and moves on to 3 without another event.
  At(Id::WORKBENCH)->level = 1;
  // Both events arrive with no frame between them, and each advances the index at once.
  clObjectiveHelper::NotifyObjectiveEvent(Ev::BUILD_CONSTRUCT, static_cast<int>(Id::PLANT_BOXES));
  clObjectiveHelper::NotifyObjectiveEvent(Ev::BUILD_CONSTRUCT, static_cast<int>(Id::RAW_MATERIALS));
  EXPECT_EQ(helper->currentObjectiveIndex, 2);
  Frames(2);
  EXPECT_EQ(helper->currentObjectiveIndex, 3);
}

TEST_F(Objectives, AfterTheLastObjectiveTheChainStaysSilent) {
  // Index 9 is the last objective; finishing it stores 10, one past the end.
  Build(9);
  Frames(3);
  clObjectiveHelper::NotifyObjectiveEvent(Ev::BUILD_CONSTRUCT, static_cast<int>(Id::SEWING_MACHINE));
  EXPECT_EQ(SavedIndex(), 10);
  EXPECT_TRUE(clObjectiveHelper::systemIsDisabled);
  Frames(2);
  EXPECT_EQ(helper->currentState, clObjectiveHelper::eState::DEAD);
  EXPECT_FALSE(helper->isDisplaying);
  // A late event must neither restart the chain nor change the stored 10.
  clObjectiveHelper::NotifyObjectiveEvent(Ev::BUILD_CONSTRUCT, static_cast<int>(Id::PLANT_BOXES));
  EXPECT_EQ(SavedIndex(), 10);
}

TEST_F(Objectives, ASavedIndexPastTheEndShowsNothing) {
  Build(10);
  Frames(3);
  EXPECT_EQ(helper->currentState, clObjectiveHelper::eState::DEAD);
  EXPECT_FALSE(text->Enabled());
  EXPECT_TRUE(clObjectiveHelper::systemIsDisabled);
}

TEST_F(Objectives, TheBoxGivesWayWhileThePlayerIsAtAConstruct) {
  Build(0);
  Frames(3);
  EXPECT_TRUE(helper->isDisplaying);
  // The scanner component is disabled, so this flag keeps the value the test gives it.
  scanner->wasWithinActionRangeLastFrame = true;
  Frames(1);
  EXPECT_FALSE(helper->isDisplaying);
  EXPECT_FALSE(base->Enabled());
  scanner->wasWithinActionRangeLastFrame = false;
  Frames(1);
  EXPECT_TRUE(helper->isDisplaying);
}

TEST_F(Objectives, OutsideTheShelterTheChainEndsAtOnceAndIgnoresEvents) {
  Build(0);
  // The location changes before the test steps its first frame, so the helper never gets to show
  // an objective.
  world->ActivateWorld(Loc::NONE);
  Frames(2);
  EXPECT_EQ(helper->currentState, clObjectiveHelper::eState::DEAD);
  clObjectiveHelper::NotifyObjectiveEvent(Ev::BUILD_CONSTRUCT, static_cast<int>(Id::PLANT_BOXES));
  EXPECT_EQ(SavedIndex(), 0);
}

TEST_F(Objectives, AShortConstructListIsNotReadPastItsEnd) {
  // The list ends at id 2, so the workbench cannot be looked up. The chain waits at its index
  // instead of skipping the objective or ending.
  Build(2, 3);  // no workbench in the list
  Frames(4);
  EXPECT_EQ(helper->currentObjectiveIndex, 2);
  EXPECT_EQ(helper->currentState, clObjectiveHelper::eState::IDLE);
}

TEST_F(Objectives, TheChainEndsWhenTheRunStopsBeingLive) {
  Build(0);
  Frames(3);
  clEngine::gameIsLive = false;
  Frames(1);
  EXPECT_EQ(helper->currentState, clObjectiveHelper::eState::DEAD);
  EXPECT_FALSE(helper->isDisplaying);
}

}  // namespace
