/*
 * Holds the state numbers, timings and counters of the results screen. The DV_ constants index the
 * label lists as well as the target and buffer arrays, so the same field number links a caption, a
 * value label and both amounts. The public accessors expose those amounts for reading, while the
 * stepping stays private.
 */
#pragma once
// The results screen (sub-menu 2): counts up the run's score, the best
// score and the balance one after another, marks a new best, shows a rank,
// then offers main menu, play again, the leaderboard and the sound switch.
// No flow of this game asks for it; it works wherever it is requested.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "game/menus/clMenuPositionComponent.h"
#include "game/menus/clMenuScaler.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/clSubMenu.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clSubGameOver : public clSubMenu {
 public:
  // Field numbers double as display order, since mSetupNextField counts upwards from 0. A new
  // field needs DATA_FIELD_COUNT raised and a target set in Start.
  static constexpr int DV_LEVEL_SCORE = 0;
  static constexpr int DV_TOTAL_SCORE = 1;
  static constexpr int DV_TOTAL_STARS = 2;
  static constexpr int DATA_FIELD_COUNT = 3;
  // Divisor for the step size, not an exact count: a target of 123 counted from 0 takes six steps
  // of at most 24.
  static constexpr int INCREMENT_STEPS_PER_FIELD = 5;
  // Time that must be exceeded between steps; with frames of 0.01 a step falls on every second
  // one.
  static constexpr float INCREMENT_DELAY_PER_STEP = 0.016f;
  static constexpr float cSKILL_BANG_DELAY = 0.2f;
  static constexpr int cMODE_DYNAMIC_LEVEL = 0;
  static constexpr int cMODE_BOSS_LEVEL = 1;
  // Values of currentState. The numbers are labels and do not give the order, which mStep sets: 0
  // first, then 1 and 2 in turn for each field, then 30, then 48 or 49, and 40 at the end.
  static constexpr int STATE_WAIT_STOP_MOVING = 0;
  static constexpr int STATE_SETUP_NEXT_BANG_FIELD = 1;
  static constexpr int STATE_BANG_FIELD = 2;
  static constexpr int STATE_BANG_OVER = 30;
  static constexpr int STATE_IDLE = 40;
  static constexpr int STATE_BANG_PERFECT = 45;
  static constexpr int STATE_BANG_NINJA = 46;
  static constexpr int STATE_BANG_ALL_CLEAR = 47;
  static constexpr int STATE_BANG_RANK = 48;
  static constexpr int STATE_BANG_BOSS_LEVEL = 49;
  static constexpr int cLOOP_GUARD = 500;
  static constexpr float cIDLE_TIME = 1.0f;
  // Must stay below cIDLE_TIME: the idle clock stops there, and a longer delay would never pass.
  static constexpr float cPLAY_BUTTON_DELAY = 0.3f;
  static constexpr float cBOSS_DELAY = 0.1f;
  static inline const std::string cNEW_BEST = "NEW BEST";
  // Indexed by the clamped skillCount, from 0 for D to 3 for A.
  static inline const std::string cRANKS[4] = {"D", "C", "B", "A"};

  // Filled by mGetScore in Start; the count-up works from these figures and does not ask the
  // profile again.
  struct stScore {
    int pPrevious = 0;
    int pCurrent = 0;
    int pBest = 0;
    bool pNewBest = false;
  };

  int mode = cMODE_DYNAMIC_LEVEL;
  int64_t bonusScore = 0;
  int skillCount = 0;
  // Both lists must be in DV_ order; a short list or an empty handle leaves that field without a
  // label, while its count still runs.
  std::vector<platform::Handle<platform::TextLabel>> pDataDesc;
  std::vector<platform::Handle<platform::TextLabel>> pDataValues;
  platform::Handle<platform::TextLabel> txtRankVal;
  platform::Handle<platform::TextLabel> txtSkillPerfect;
  platform::Handle<platform::TextLabel> txtSkillNinja;
  platform::Handle<platform::TextLabel> txtSkillAllClear;
  std::vector<platform::Handle<platform::TextLabel>> themedTexts;
  std::vector<platform::Handle<platform::SpriteRenderer>> themedSprites;
  glm::vec4 colorTextBonusScore{1, 1, 1, 1};
  platform::Handle<clMenuScaler> scalerRank;
  platform::Handle<clMenuScaler> scalerX2;
  platform::Handle<clMenuScaler> scalerBoss;
  int currentState = STATE_WAIT_STOP_MOVING;
  // -1 means no field yet; mSetupNextField increments before it reads.
  int currentFieldIndex = -1;
  bool hasEnabledButton = false;
  // Also set by Start when the button is on show from the beginning, so true means mStepIdle has
  // nothing left to reveal.
  bool hasEnabledPlayButtonGameObject = false;
  platform::Handle<clMenuPositionComponent> pMainPivot;
  platform::Handle<platform::Object> dataPivotTransform;
  platform::Handle<platform::Object> currencyPivot;
  platform::Handle<platform::Object> pivotSkills;
  platform::Handle<platform::Object> pivotBossLevel;
  platform::Handle<platform::Object> pivotRankParticleBang;
  platform::Handle<platform::SpriteRenderer> currencySprite;
  platform::Handle<platform::SpriteRenderer> circleSkillPerfect;
  platform::Handle<platform::SpriteRenderer> circleSkillNinja;
  platform::Handle<platform::SpriteRenderer> circleSkillAllClear;
  std::vector<platform::Handle<clMenuTouchComponent>> buttonsToActivateArray;
  platform::Handle<platform::Object> playButton;
  platform::Handle<platform::Object> soundPivot;
  platform::Handle<platform::SpriteRenderer> srSoundIcon;
  platform::render::SpritePtr sprSoundOn;
  platform::render::SpritePtr sprSoundOff;

  void Start() override;
  void Update() override;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;

  void NTF_GO_MENU_BTN();
  void NTF_TRY_AGAIN_BTN();
  void NTF_GAME_CENTER();
  void NTF_BTN_SOUND();

  // Ends the count-up at once: every field shows its final value.
  void CutTheCrap();

  const stScore& Score() const { return pScore; }
  // No range check: field must lie between 0 and DATA_FIELD_COUNT - 1.
  int64_t TargetValue(int field) const { return dataTargetValues[static_cast<size_t>(field)]; }
  int64_t DisplayedValue(int field) const { return dataBufferValues[static_cast<size_t>(field)]; }

 private:
  void mStep(float dt);
  void mSetupNextField();
  void mStepField(float dt);
  void mShowRank();
  void mStepIdle(float dt);
  void mSetButtonsInputEnabled(bool enabled);
  void mShowValue(int field, int64_t value);
  void mUpdateSoundIcon();
  clMenuScaler* mScaler(const std::vector<platform::Handle<platform::TextLabel>>& list, int field) const;
  platform::TextLabel* mLabel(const std::vector<platform::Handle<platform::TextLabel>>& list, int field) const;

  stScore pScore;
  std::array<int64_t, DATA_FIELD_COUNT> dataTargetValues{};
  // Amounts on display; each runs up to its entry in dataTargetValues and is pinned there.
  std::array<int64_t, DATA_FIELD_COUNT> dataBufferValues{};
  int64_t currentFieldIncrementAmmount = 1;
  float incrementElapsedTime = 0;
  float elapsedTime = 0;
  bool soundCounterFlipState = false;
  glm::vec4 themeColor{1, 1, 1, 1};
};
