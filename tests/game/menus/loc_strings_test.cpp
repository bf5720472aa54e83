// The localised menu texts, read by language index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/clGameData.h"
#include "game/game_test_fixture.h"
#include "game/menus/clLocStrings.h"

namespace {

using L = clLocStrings;

// The language index is static and the tests write to it, so without the reset one test's language
// would carry over into the next.
class MenusLocStrings : public ::testing::Test {
 protected:
  game_test::ProcessStateReset reset;  // the language goes back to English
};

TEST_F(MenusLocStrings, TheRowsTheScreensReadGiveEachLanguagesText) {
  // The texts stand in language index order, so a row needs a text for each index up to
  // cLANGUAGE_LAST_IDX; a shorter row would be read past its end.
  const struct {
    const L::tStrings* table;
    std::vector<std::string> texts;  // en, pt, br, es, fr, cn
  } rows[] = {
      {&L::cLST_POPUP_TITLE_ERROR, {"error", "erro", "erro", "erro", "erreur", "错误"}},
      {&L::cLST_POPUP_MSG_NO_INTERNET,
       {"no internet?", "no internet?", "no internet?", "no internet?", "no internet?", "no internet?"}},
      {&L::cLST_POPUP_BTN_OK, {"OK", "OK", "OK", "OK", "OK", "OK"}},
      {&L::cLST_SUB_GAME_OVER_DESC_SCORE, {"SCORE", "pontuação", "pontuação", "puntos", "score", "分数"}},
      {&L::cLST_SUB_GAME_OVER_DESC_BEST, {"BEST", "o teu melhor", "o seu melhor", "mejor", "meilleur", "最佳战绩"}},
      {&L::cLST_COUNTRY, {"en", "pt", "br", "es", "fr", "cn"}},
  };
  for (const auto& row : rows) {
    for (int idx = 0; idx <= clGameData::cLANGUAGE_LAST_IDX; ++idx) {
      // The static index has not been moved to idx yet. At idx 3 it still holds 2, which shows
      // that the two-argument form goes by its argument.
      EXPECT_EQ(L::mGet(*row.table, idx), row.texts[static_cast<size_t>(idx)]) << row.texts[0] << " @" << idx;
      // The one-argument form of mGet takes its language from this static.
      clGameData::pLocalization.pLanguageIdx = idx;
      EXPECT_EQ(L::mGet(*row.table), row.texts[static_cast<size_t>(idx)]) << row.texts[0] << " @" << idx;
    }
  }
}

TEST_F(MenusLocStrings, SomeOtherRowsInEnglishFrenchAndChinese) {
  const struct {
    const L::tStrings* table;
    const char* en;
    const char* fr;
    const char* cn;
  } rows[] = {
      {&L::cLST_TUTORIAL_TAP_TO_PLAY, "TAP TO PLAY", "TOUCHER POUR JOUER", "点击开始"},
      {&L::cLST_TUTORIAL_STOP, "STOP", "S'ARRÊTER", "以停止"},
      {&L::cLST_TUTORIAL_TOUCH_STEER_LEFT, "TOUCH TO\nSTEER LEFT", "TOUCHER POUR\nTOURNER\nÀ GAUCHE", "触摸左转"},
      {&L::cLST_SUB_GAME_OVER_DESC_NEW_BEST, "NEW BEST", "NOUVEAU\nMEILLEUR", "新的纪录"},
      {&L::cLST_SHARE_GAME, "in #Hollowgate !", "points à #Hollowgate !", "分！"},
      {&L::cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER, "please try\nagain later...", "merci de\nréessayer\nplus tard...",
       "一会儿再\n试试吧..."},
      {&L::cLST_TXT_GO, "GO!", "PARTEZ !", "冲吧！"},
  };
  for (const auto& row : rows) {
    // Explicit indices are used here, so the result does not depend on the current language.
    EXPECT_EQ(L::mGet(*row.table, clGameData::cLANGUAGE_IDX_EN), row.en);
    EXPECT_EQ(L::mGet(*row.table, clGameData::cLANGUAGE_IDX_FR), row.fr);
    EXPECT_EQ(L::mGet(*row.table, clGameData::cLANGUAGE_IDX_CN), row.cn);
  }
  // The two empty entries of the table.
  EXPECT_EQ(L::cLST_TUTORIAL_STOP[clGameData::cLANGUAGE_IDX_ES], "");
  // This entry and the one above are the same two that the next test lets be empty; a change to
  // either must be made in both places.
  EXPECT_EQ(L::cLST_TUTORIAL_TO[clGameData::cLANGUAGE_IDX_CN], "");
}

TEST_F(MenusLocStrings, EveryOtherEntryHasText) {
  for (const L::tStrings* t : L::cALL_STRING_TABLES)
    for (int idx = 0; idx < L::cLANGUAGE_COUNT; ++idx) {
      // Tables are told apart by address, not by their text, so two tables with equal words cannot
      // be confused.
      const bool knownEmpty = (t == &L::cLST_TUTORIAL_STOP && idx == clGameData::cLANGUAGE_IDX_ES) ||
                              (t == &L::cLST_TUTORIAL_TO && idx == clGameData::cLANGUAGE_IDX_CN);
      // Comparing with the flag checks both directions: a known empty entry must be empty and any
      // other must have text. The text at index 0 names the failing table.
      EXPECT_EQ((*t)[static_cast<size_t>(idx)].empty(), knownEmpty) << (*t)[0] << " @" << idx;
    }
}

TEST_F(MenusLocStrings, ScaleRowsByLanguage) {
  // The scales are compared exactly, so the numbers must be written as they are in the tables. The
  // {0.043f, 0.06f} row has unequal parts and would show x and y being swapped.
  const struct {
    const L::tScales* table;
    int idx;
    glm::vec2 scale;
  } cases[] = {
      {&L::cLST_SUB_GAME_OVER_DESC_SHARE_SCALE, 0, {0.1f, 0.1f}},
      {&L::cLST_SUB_GAME_OVER_DESC_SHARE_SCALE, 3, {0.075f, 0.075f}},
      {&L::cLST_SUB_GAME_OVER_DESC_SHARE_SCALE, 5, {0.1f, 0.1f}},
      {&L::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE, 0, {0.06666666f, 0.06666666f}},
      {&L::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE, 2, {0.043f, 0.06f}},
      {&L::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE, 4, {0.043f, 0.043f}},
      {&L::cLST_SUB_GAME_OVER_DESC_BEST_SCALE, 1, {0.05f, 0.05f}},
      {&L::cLST_SUB_GAME_OVER_DESC_BEST_SCALE, 4, {0.06f, 0.06f}},
  };
  for (const auto& c : cases) EXPECT_EQ(L::mGet(*c.table, c.idx), c.scale) << c.idx;
}

TEST_F(MenusLocStrings, AtLaunchTheLanguageIsEnglishAndAnIndexOffTheTableReadsEnglish) {
  // Index 4 is French, and the device locale passed below is French too. Reading English
  // afterwards proves that mInitiate sets the index itself and does not follow the device.
  clGameData::pLocalization.pLanguageIdx = 4;
  clGameData::mInitiate(clGameData::stDeviceLocale{"FR", "fr"});
  EXPECT_EQ(L::mGet(L::cLST_SUB_GAME_OVER_DESC_SCORE), "SCORE");
  EXPECT_EQ(L::mGet(L::cLST_SUB_GAME_OVER_DESC_BEST), "BEST");
  // The valid indices are 0 to 5, so -1 and 6 lie just outside either end and 100 lies far off.
  for (int bad : {-1, 6, 100}) {
    EXPECT_EQ(L::mGet(L::cLST_POPUP_TITLE_ERROR, bad), "error") << bad;
    // Scale tables fall back in the same way as text tables, to the entry at index 0.
    EXPECT_EQ(L::mGet(L::cLST_SUB_GAME_OVER_DESC_BEST_SCALE, bad), glm::vec2(0.06f, 0.06f)) << bad;
  }
}

}  // namespace
