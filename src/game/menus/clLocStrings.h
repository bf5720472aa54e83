#pragma once
// The menu texts that exist in several languages: one entry per language
// index (clGameData.cLANGUAGE_IDX_EN ... cLANGUAGE_IDX_CN), read at the
// current clGameData.pLocalization.pLanguageIdx each time a label is filled.
#include <array>
#include <string>

#include <glm/vec2.hpp>

class clLocStrings {
 public:
  static constexpr int cLANGUAGE_COUNT = 6;
  using tStrings = std::array<std::string, cLANGUAGE_COUNT>;
  using tScales = std::array<glm::vec2, cLANGUAGE_COUNT>;

  static const tStrings cLST_COUNTRY;
  static const tStrings cLST_TUTORIAL_TAP_TO_PLAY;
  static const tStrings cLST_TUTORIAL_GOT_IT;
  static const tStrings cLST_TUTORIAL_TOUCH_AND;
  static const tStrings cLST_TUTORIAL_HOLD;
  static const tStrings cLST_TUTORIAL_TO;
  static const tStrings cLST_TUTORIAL_STOP;
  static const tStrings cLST_TUTORIAL_TOUCH_STEER_LEFT;
  static const tStrings cLST_SUB_GAME_OVER_TITLE;
  static const tStrings cLST_SUB_GAME_OVER_FREE;
  static const tStrings cLST_SUB_GAME_OVER_DESC_SCORE;
  static const tStrings cLST_SUB_GAME_OVER_DESC_BEST;
  static const tStrings cLST_SUB_GAME_OVER_DESC_SHARE;
  static const tStrings cLST_SUB_GAME_OVER_DESC_NEW_BEST;
  static const tStrings cLST_SUB_GAME_OVER_TAP_TO_RESTART;
  static const tStrings cLST_SUB_MAIN_TAP_TO_PLAY;
  static const tStrings cLST_SHARE_OMG_I_JUST_SCORED;
  static const tStrings cLST_SHARE_GAME;
  static const tStrings cLST_SHARE_CAN_YOU_BEAT_MY_SCORE;
  static const tStrings cLST_POPUP_BTN_OK;
  static const tStrings cLST_POPUP_TITLE_PLEASE_WAIT;
  static const tStrings cLST_POPUP_MSG_PLEASE_WAIT;
  static const tStrings cLST_POPUP_TITLE_CONGRATULATIONS;
  static const tStrings cLST_POPUP_MSG_YOU_EARNED;
  static const tStrings cLST_POPUP_MSG_NEW_CUBE_UNLOCKED;
  static const tStrings cLST_POPUP_MSG_FAILED_TO_SHARE;
  static const tStrings cLST_POPUP_MSG_SCORE_SHARED;
  static const tStrings cLST_POPUP_MSG_FREE_ORBS;
  static const tStrings cLST_POPUP_TITLE_OOPS;
  static const tStrings cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER;
  static const tStrings cLST_POPUP_TITLE_ERROR;
  static const tStrings cLST_POPUP_MSG_NO_INTERNET;
  static const tStrings cLST_POPUP_TITLE_ALERT;
  static const tStrings cLST_TXT_GO;

  static const tScales cLST_SUB_GAME_OVER_DESC_SHARE_SCALE;
  static const tScales cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE;
  static const tScales cLST_SUB_GAME_OVER_DESC_BEST_SCALE;

  // Every text table and every scale table, for checks over all of them.
  static const std::array<const tStrings*, 34> cALL_STRING_TABLES;
  static const std::array<const tScales*, 3> cALL_SCALE_TABLES;

  // The entry of a table for a language index; an index outside the table
  // reads English.
  static const std::string& mGet(const tStrings& aTable, int aLanguageIdx);
  static const glm::vec2& mGet(const tScales& aTable, int aLanguageIdx);
  // The same at the current language index.
  static const std::string& mGet(const tStrings& aTable);
  static const glm::vec2& mGet(const tScales& aTable);
};
