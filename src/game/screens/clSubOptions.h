#pragma once
// The options screen (sub-menu 1): sound, music and vibration switches,
// the language, re-arming the tutorial, the drawing quality (shadows on or
// off, its label dimmed when off), the privacy page and back. Enough
// presses on the sound button open the developers' debug popup, whose
// command buttons are handled here, under it. The privacy page opens through
// the scene's privacy-policy link (a clPrivacyPolicy on this screen).
#include <string>

#include <glm/vec4.hpp>

#include "game/menus/clMenuPositionComponent.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/clSubMenu.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clSubOptions : public clSubMenu {
 public:
  static constexpr int cCHEAT_PRESS_COUNT = 7;
  static constexpr int cIDLE_LEVEL_MIN = 0;
  static constexpr int cIDLE_LEVEL_MAX = 50;
  static inline const std::string cCREDIT_LINE = "Made by Dunmarsh - v" EMBERFALL_VERSION;
  static constexpr glm::vec4 cQUALITY_LOW_LABEL_COLOR{0.6f, 0.6f, 0.65f, 1};
  static inline const std::string cTUTORIAL_REARMED_MESSAGE = "the tutorial will show\nnext time you play";

  platform::Handle<clMenuPositionComponent> pMainPivot;
  platform::Handle<platform::SpriteRenderer> srSoundIcon;
  platform::render::SpritePtr sprSoundOn;
  platform::render::SpritePtr sprSoundOff;
  platform::Handle<platform::SpriteRenderer> srMusicIcon;
  platform::render::SpritePtr sprMusicOn;
  platform::render::SpritePtr sprMusicOff;
  platform::Handle<platform::SpriteRenderer> srHapticIcon;
  platform::render::SpritePtr sprHapticOn;
  platform::render::SpritePtr sprHapticOff;
  platform::Handle<clMenuTouchComponent> btnQuality;
  platform::Handle<platform::TextLabel> txtCredits;
  platform::Handle<platform::TextLabel> txtLocTitle;
  platform::Handle<platform::TextLabel> txtLocLanguageButton;
  platform::Handle<platform::Object> btnPrivacy;
  platform::Handle<platform::Object> btnGameCenter;

  void Start() override;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;

  void NTF_BACK_BTN_PRESSED();
  void NTF_BTN_SOUND();
  void NTF_MUSIC_BTN();
  void NTF_BTN_HAPTIC();
  void NTF_RESET_TUTORIAL_BTN();
  void NTF_QUALITY_BTN();
  void NTF_BTN_GAME_CENTER();
  void NTF_BTN_PRIVACY();

  void NTF_DBG_LVL_UP() { mStepIdleLevels(1); }
  void NTF_DBG_LVL_DN() { mStepIdleLevels(-1); }
  void NTF_DBG_LVL_UP5() { mStepIdleLevels(5); }
  void NTF_DBG_LVL_DN5() { mStepIdleLevels(-5); }
  void NTF_DBG_MONEY1000() { mAddMoney(1000); }
  void NTF_DBG_MONEY10K() { mAddMoney(1000000); }
  void NTF_DBG_MAZE_UP();
  void NTF_DBG_MAZE_DN();
  void NTF_DBG_LANG();
  void NTF_DBG_CAM();
  void NTF_DBG_BUILD_FULL_SHELTER();
  void NTF_DBG_ADD_RESOURCES();
  void NTF_DBG_REALTIME_CONFIG();
  void NTF_DBG_CHAR_UNLOCK() {}
  void NTF_DBG_COHORTS() {}
  void NTF_DBG_NEXT_MISSION() {}
  // Closes the debug popup and opens the developers' console.
  void NTF_DBG_CONSOLE();

  // Shows the privacy button exactly when consent rules apply.
  void mCallbackRequestGdprApplicability(bool aResult);

  int CheatCount() const { return pCheatCount; }
  bool WillExit() const { return willExit; }

  // The language after `index`: one up, back to 0 past the last one.
  static int NextLanguageIndex(int index);

 private:
  void mUpdateIcons();
  void mUpdateLanguageTexts();
  void mStepIdleLevels(int step);
  void mAddMoney(int64_t amount);

  int pCheatCount = 0;
  bool willExit = false;
};
