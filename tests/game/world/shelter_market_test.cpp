// The shelter and market templates as the game builds them: constructs 0 … 9
// at the positions of their ids, a stored generator shown back, and the
// market's deals following the radio.
#include <gtest/gtest.h>

#include "game/core/clGameDefs.h"
#include "game/economy/clConstructGenerator.h"
#include "game/economy/clConstructPerk.h"
#include "game/economy/clConstructTrader.h"
#include "game/economy/constructs_test_util.h"
#include "game/screens/clSubOptions.h"
#include "game/world/clMarket.h"
#include "game/world/clShelter.h"
#include "game/world/clWorld.h"
#include "platform/render/camera.h"
#include "platform/render/text_label.h"
#include "platform/scene/object.h"

namespace {

using namespace construct_test;
using Loc = clWorld::eWorldLocation;

class Locations : public ConstructScene {
 protected:
  // A world of the two real location templates, nothing shown yet.
  void Build() {
    worldObject = &scene.CreateObject("World");
    worldObject->SetActive(false);
    platform::Object* s = scene.Instantiate("World/Shelter", &worldObject->GetTransform());
    platform::Object* m = scene.Instantiate("World/Market", &worldObject->GetTransform());
    ASSERT_NE(s, nullptr);
    ASSERT_NE(m, nullptr);
    shelter = s->GetComponent<clShelter>();
    market = m->GetComponent<clMarket>();
    ASSERT_NE(shelter, nullptr);
    ASSERT_NE(market, nullptr);
    world = worldObject->AddComponent<clWorld>();
    world->worldLocations = {platform::Handle<clWorldLocation>(shelter), nullptr,
                             platform::Handle<clWorldLocation>(market)};
    worldObject->SetActive(true);
  }

  // The construct the shelter lists at `position`, or null.
  clConstruct* At(size_t position) const {
    const platform::Object* o = shelter->constructs[position].Get();
    return o ? o->GetComponent<clConstruct>() : nullptr;
  }

  platform::Object* worldObject = nullptr;
  clWorld* world = nullptr;
  clShelter* shelter = nullptr;
  clMarket* market = nullptr;
};

// Every text of a location reads the right way round for a camera at each
// of these spots, looking at it: the camera is on the side it reads from.
void ExpectTextsReadFrom(platform::Scene& scene, const clWorldLocation& location,
                         std::initializer_list<glm::vec3> spots) {
  platform::Object& camObject = scene.CreateObject("Camera");
  camObject.SetTag(clGameDefs::cTAG_CAMERA);
  camObject.AddComponent<platform::Camera>();
  const auto texts = location.GetObject().GetComponentsInChildren<platform::TextLabel>();
  ASSERT_GT(texts.size(), 20u);
  for (const glm::vec3& spot : spots) {
    SCOPED_TRACE(::testing::PrintToString(spot));
    camObject.GetTransform().SetPosition(location.GetTransform().TransformPoint(spot));
    scene.Frame(1.0f / 60.0f);
    int mirrored = 0;
    for (const platform::TextLabel* t : texts) {
      const glm::vec3 look = t->GetTransform().Position() - camObject.GetTransform().Position();
      if (glm::dot(t->GetTransform().Forward(), look) <= 0) {
        ++mirrored;
        ADD_FAILURE() << "\"" << t->text << "\" on " << t->GetObject().Name() << " reads mirrored";
      }
    }
    EXPECT_EQ(mirrored, 0);
  }
  scene.DestroyImmediate(&camObject);
}

TEST_F(Locations, SignsAndPagesReadTheRightWayRoundFromAnywhereInTheAisle) {
  Build();
  world->ActivateWorld(Loc::cLOCATION_SHELTER);
  Frames(1);
  // Every page open at once, as each is when the player stands at its building.
  for (clConstruct* c : shelter->GetObject().GetComponentsInChildren<clConstruct>()) c->OnEnterConstruct();
  // The start, the middle of the aisle and its far end, where the player
  // turns to walk back; beside a building on either side.
  ExpectTextsReadFrom(scene, *shelter,
                      {{0, 7, -3}, {0, 7, 18}, {0, 7, 40}, {-1.5f, 7, 11}, {1.5f, 7, 23}});
  world->ActivateWorld(Loc::cLOCATION_MARKET);
  Frames(1);
  for (clConstruct* c : market->GetObject().GetComponentsInChildren<clConstruct>()) c->OnEnterConstruct();
  ExpectTextsReadFrom(scene, *market, {{0, 7, -3}, {0, 7, 18}, {-3, 7, 10}});
}

TEST_F(Locations, TheShelterHoldsEveryConstructAtThePositionOfItsId) {
  Build();
  EXPECT_FALSE(shelter->GetObject().ActiveSelf());
  world->ActivateWorld(Loc::cLOCATION_SHELTER);
  ASSERT_GE(shelter->constructs.size(), 10u);
  for (int id = 0; id < 10; ++id) {
    const clConstruct* c = At(static_cast<size_t>(id));
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->IdIndex(), id);
  }
  for (int id = 0; id < 4; ++id)
    EXPECT_NE(dynamic_cast<const clConstructGenerator*>(At(static_cast<size_t>(id))), nullptr);
  for (int id = 4; id < 9; ++id)
    EXPECT_NE(dynamic_cast<const clConstructPerk*>(At(static_cast<size_t>(id))), nullptr);
  // The rest: firing range, board and home, each id once.
  std::vector<int> ids;
  for (size_t i = 0; i < shelter->constructs.size(); ++i) ids.push_back(At(i)->IdIndex());
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}));
  EXPECT_FALSE(shelter->playerStartLocations.empty());
}

TEST_F(Locations, AStoredGeneratorComesBackAndItsPageShowsIt) {
  SetSlot(Id::PLANT_BOXES, 3, 5, kNow);
  ASSERT_TRUE(profile->mSaveData());
  // A fresh launch: the profile read back from the file.
  scene.DestroyImmediate(&profile->GetObject());
  profile = scene.CreateObject("ProfileManager2").AddComponent<clProfileManager>();
  clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
  EXPECT_TRUE(profile->pDataExists);
  EXPECT_EQ(Slot(Id::PLANT_BOXES), (clProfileManagerDefs::stConstructData{3, 5, kNow}));

  Build();
  world->ActivateWorld(Loc::cLOCATION_SHELTER);
  auto* plantBox = dynamic_cast<clConstructGenerator*>(At(0));
  ASSERT_NE(plantBox, nullptr);
  EXPECT_EQ(plantBox->level, 3);
  EXPECT_EQ(plantBox->stash, 5);
  EXPECT_EQ(plantBox->generateRate, 5);
  Frames(1);
  plantBox->OnEnterConstruct();
  Frames(1);
  const clConstructGeneratorRenderer* page = plantBox->vr.Get();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(plantBox->constructRenderRoot->ActiveInHierarchy());
  EXPECT_EQ(page->txtLevel->text, "LV3");
  EXPECT_EQ(page->txtStash->text, "5");
  EXPECT_EQ(page->txtRate->text, "PRODUCES 5/HOUR");
  EXPECT_EQ(page->txtTitle->text, "PLANT BOX");
  EXPECT_EQ(page->txtRequirementsAmount[0]->text, "16");
  EXPECT_TRUE(page->rootBuilt->ActiveSelf());
  EXPECT_FALSE(page->rootPreview->ActiveSelf());
  // The built model stands, the foundation is gone.
  EXPECT_TRUE(plantBox->worldBuiltRoot->ActiveSelf());
  EXPECT_FALSE(plantBox->worldNotBuiltRoot->ActiveSelf());

  // Hiding the shelter keeps both in the file.
  world->ActivateWorld(Loc::cLOCATION_MARKET);
  EXPECT_EQ(SavedSlot(Id::PLANT_BOXES).level, 3);
  EXPECT_EQ(SavedSlot(Id::PLANT_BOXES).stash, 5);
}

TEST_F(Locations, TheMarketsDealsFollowTheRadioBuiltInTheShelter) {
  Build();
  world->ActivateWorld(Loc::cLOCATION_MARKET);
  Frames(1);
  std::vector<clConstructTrader*> traders = market->GetObject().GetComponentsInChildren<clConstructTrader>();
  ASSERT_EQ(traders.size(), 2u);
  clConstructTrader* store = traders[0]->hasTradingPages ? traders[0] : traders[1];
  ASSERT_TRUE(store->hasTradingPages);
  const int base = store->tradingPages[0].requirementsAmount[0];
  EXPECT_EQ(store->requirementsAmount[0], base);

  // Build the radio station in the shelter, then travel back.
  world->ActivateWorld(Loc::cLOCATION_SHELTER);
  auto* radio = dynamic_cast<clConstructPerk*>(At(static_cast<size_t>(Id::RADIO)));
  ASSERT_NE(radio, nullptr);
  for (size_t i = 0; i < radio->requirements.size(); ++i) Stock(radio->requirements[i], radio->requirementsAmount[i]);
  radio->AttemptUpgradeConstruct(true);
  ASSERT_EQ(radio->level, 1);
  world->ActivateWorld(Loc::cLOCATION_MARKET);
  EXPECT_EQ(store->requirementsAmount[0], clConstructTrader::ScaledCost(base, 1));
  EXPECT_EQ(store->generatedThingAmount, 2);
  // Paging right from the last deal shows the first.
  for (size_t i = 0; i < store->tradingPages.size(); ++i) store->PageRight();
  EXPECT_EQ(store->pageIndex, 0);
}

TEST_F(Locations, TheDebugFullShelterCommandRaisesEveryStoredConstructByOneAndSaves) {
  SetSlot(Id::PLANT_BOXES, 3, 5, kNow);
  ASSERT_TRUE(profile->mSaveData());
  Build();
  world->ActivateWorld(Loc::cLOCATION_SHELTER);
  Frames(2);
  auto* options = scene.CreateObject("Options").AddComponent<clSubOptions>();
  options->NTF_DBG_BUILD_FULL_SHELTER();
  for (size_t i = 0; i < shelter->constructs.size(); ++i) {
    const clConstruct* c = At(i);
    ASSERT_NE(c, nullptr);
    const Id id = static_cast<Id>(c->IdIndex());
    SCOPED_TRACE(c->IdIndex());
    const int expected = !c->useProfileStorage ? 0 : id == Id::PLANT_BOXES ? 4 : 1;
    EXPECT_EQ(SavedSlot(id).level, expected) << "in the saved profile, unbuilt ones built";
  }
}

}  // namespace
