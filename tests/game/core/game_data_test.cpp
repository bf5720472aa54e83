// Run and localisation record, and the game's layer names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <set>
#include <string>
#include <string_view>

#include "game/core/clGameData.h"
#include "game/core/clGameDefs.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

// The run and localisation records are static and shared by all tests. mReset leaves the
// localisation alone, so it has to be cleared separately or one test's country would reach the
// next.
class GameFrameGameData : public ::testing::Test {
 protected:
  void TearDown() override {
    clGameData::pLocalization = {};
    clGameData::mReset();
  }
};

// Codes are compared whole: no trimming, no folding of case and no match on a prefix, so " GB",
// "gb" and "GBR" all fail where "GB" passes. Each row also goes through mInitiate, which must
// store the same verdict and keep the country text as given, even when it is not a known code.
TEST_F(GameFrameGameData, EuropeTestIsExactAndCaseSensitive) {
  const struct {
    const char* country;
    bool europe;
  } cases[] = {
      {"GB", true}, {"gb", false}, {"", false},    {"US", false}, {"AT", true},
      {"GG", true}, {"G", false},  {"GBR", false}, {"Gb", false}, {" GB", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clGameData::mIsEuropeanCountry(c.country), c.europe) << '"' << c.country << '"';
    clGameData::mInitiate({c.country, "en"});
    EXPECT_EQ(clGameData::pLocalization.pEurope, c.europe) << '"' << c.country << '"';
    EXPECT_EQ(clGameData::pLocalization.pCountry, c.country);
  }
}

TEST_F(GameFrameGameData, InitiateTakesTheLocaleButNeverTheLanguageIndex) {
  // mInitiate replaces the record as a whole, so an index set earlier goes back to 0 even when the
  // language is "fr". A chosen language index therefore has to be set after it.
  clGameData::pLocalization.pLanguageIdx = clGameData::cLANGUAGE_IDX_FR;
  clGameData::mInitiate({"FR", "fr"});
  EXPECT_EQ(clGameData::pLocalization.pCountry, "FR");
  EXPECT_EQ(clGameData::pLocalization.pLanguage, "fr");
  EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, 0);
  EXPECT_TRUE(clGameData::pLocalization.pEurope);
}

// The locale text is cut at the underscore and the dot, so "pt_BR.UTF-8" gives language pt and
// country BR. The plain "C" locale has neither part and leaves both empty.
TEST_F(GameFrameGameData, DesktopLocaleComesFromTheEnvironment) {
  struct Case {
    const char* lang;
    const char* country;
    const char* language;
    bool europe;
  };
  const Case cases[] = {{"pt_BR.UTF-8", "BR", "pt", false}, {"de_DE.UTF-8", "DE", "de", true}, {"C", "", "", false}};
  const char* saved[3];
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string keep[3];
  for (int i = 0; i < 3; ++i) {
    saved[i] = std::getenv(names[i]);
    // The text is copied because the pointer from getenv may go stale once the environment is
    // changed; afterwards saved only tells whether the variable was set at all.
    if (saved[i]) keep[i] = saved[i];
  }
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
  for (const auto& c : cases) {
    setenv("LC_ALL", c.lang, 1);
    // Every field starts with a wrong value, so the empty results of the "C" row prove that old
    // values are overwritten.
    clGameData::pLocalization = {"GB", "en", 3, true};
    clGameData::mInitiate();
    EXPECT_EQ(clGameData::pLocalization.pCountry, c.country) << c.lang;
    EXPECT_EQ(clGameData::pLocalization.pLanguage, c.language) << c.lang;
    EXPECT_EQ(clGameData::pLocalization.pEurope, c.europe) << c.lang;
    EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, 0);
  }
  for (int i = 0; i < 3; ++i) {
    // A variable that was not set before must be removed again, since an empty one is not the same
    // as none.
    if (saved[i])
      setenv(names[i], keep[i].c_str(), 1);
    else
      unsetenv(names[i]);
  }
}

TEST_F(GameFrameGameData, ResetClearsTheRunAndRestoresTheSpeedButKeepsTheLocalisation) {
  // Every field gets a value other than the one expected after the reset, so a field that mReset
  // forgets shows up.
  clGameData::pProperties = {120, 7};
  clGameData::pGame = {clGameData::enGameMode::Normal, true, true, true, true, 1.5f};
  clGameData::pPlayer = {4, {1, 2, 3}};
  clGameData::pLocalization = {"PT", "pt", 1, true};
  clGameData::mReset();
  EXPECT_EQ(clGameData::pProperties.pPoints, 0);
  EXPECT_EQ(clGameData::pProperties.pTokens, 0);
  EXPECT_EQ(clGameData::pGame.pMode, clGameData::enGameMode::Null);
  EXPECT_FALSE(clGameData::pGame.pRunning);
  EXPECT_FALSE(clGameData::pGame.pActive);
  EXPECT_FALSE(clGameData::pGame.pRated);
  EXPECT_FALSE(clGameData::pGame.pPaused);
  // The speed goes back to its starting value, not to zero like the counters.
  EXPECT_EQ(clGameData::pGame.pSpeed, 6.0f);
  EXPECT_EQ(clGameData::pPlayer.pID, 0);
  EXPECT_EQ(clGameData::pPlayer.pPosition, glm::vec3(0, 0, 0));
  EXPECT_EQ(clGameData::pLocalization.pCountry, "PT");
  EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, 1);
  EXPECT_TRUE(clGameData::pLocalization.pEurope);
}

TEST_F(GameFrameGameData, CountryListHoldsDistinctTwoLetterCodes) {
  std::set<std::string_view> seen;
  for (std::string_view code : clGameData::cCOUNTRY_CODES_EU) {
    EXPECT_EQ(code.size(), 2u) << code;
    // The insert reports false for a code already in the set, which is how a repeated entry is
    // caught.
    EXPECT_TRUE(seen.insert(code).second) << "twice: " << code;
  }
}

TEST(GameFrameLayers, GameLayersAreNamedFromEightOnWithoutTouchingTheEngineLayers) {
  const std::string* names[] = {
      &clGameDefs::cLAYERMASK_MENU_CAMERA,          &clGameDefs::cLAYERMASK_BULLET,
      &clGameDefs::cLAYERMASK_PLAYER,               &clGameDefs::cLAYERMASK_SCAVENGER_AI,
      &clGameDefs::cLAYERMASK_COLLISION,            &clGameDefs::cLAYERMASK_PICKUP,
      &clGameDefs::cLAYERMASK_GROUND,               &clGameDefs::cLAYERMASK_PICKUP_SOLID,
      &clGameDefs::cLAYERMASK_SWIPE_CONTROL,        &clGameDefs::cLAYERMASK_PLAYER_TRIGGER,
      &clGameDefs::cLAYERMASK_SCANNER,              &clGameDefs::cLAYERMASK_ENEMY_BULLET,
      &clGameDefs::cLAYERMASK_INTERACTABLE_TRIGGER, &clGameDefs::cLAYERMASK_BRICKWALL,
      &clGameDefs::cLAYERMASK_MARKER,               &clGameDefs::cLAYERMASK_PLAYER_MELEE_WEAPON,
      &clGameDefs::CLAYERMASK_PLATFORM_VISUAL,      &clGameDefs::cLAYERMASK_SCAVENGER_AI_MELEE_WEAPON,
      &clGameDefs::cLAYERMASK_WALLS,                &clGameDefs::cLAYERMASK_NON_INTERACTIVE_COLLISION,
      &clGameDefs::cLAYERMASK_ENEMY,
  };
  // Collects the layer numbers handed out so far; two names on one layer would make masks and
  // collision rules treat them as the same.
  std::set<int> used;
  for (const std::string* name : names) {
    const int layer = platform::LayerFromName(*name);
    EXPECT_GE(layer, clGameDefs::cFIRST_GAME_LAYER) << *name;
    EXPECT_LT(layer, platform::kLayerCount) << *name;
    EXPECT_TRUE(used.insert(layer).second) << *name << " shares layer " << layer;
  }
  EXPECT_EQ(platform::LayerFromName("Default"), 0);
  EXPECT_EQ(platform::LayerFromName("UI"), 5);
  const uint32_t mask = platform::LayerMask({clGameDefs::cLAYERMASK_GROUND, clGameDefs::cLAYERMASK_PLAYER});
  // The names are spelled out here, so this also pins the text behind the two constants. A mask is
  // the union of one bit per layer.
  EXPECT_EQ(mask, (1u << platform::LayerFromName("Ground")) | (1u << platform::LayerFromName("Player")));
}

// Nothing in this test registers the layers, so the names must already be known when the template
// is parsed and instantiated.
TEST(GameFrameLayers, TemplatesCanNameGameLayersWithoutAnyExplicitSetUp) {
  platform::Scene scene;
  auto t = platform::templates::Parse(R"({ "name": "Probe", "layer": "InteractableTrigger" })", "Test/FrameLayer");
  ASSERT_TRUE(t);
  platform::Object* o = platform::templates::Instantiate(scene, t);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Layer(), platform::LayerFromName(clGameDefs::cLAYERMASK_INTERACTABLE_TRIGGER));
  // Equality alone would also hold if both sides ended on the same fallback layer, so the range is
  // checked too.
  EXPECT_GE(o->Layer(), clGameDefs::cFIRST_GAME_LAYER);
}

}  // namespace
