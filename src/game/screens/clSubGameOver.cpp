/*
 * Runs the results screen as a small state machine driven by Update. Start saves the profile,
 * copies the scores and balance into target values and picks the numbers the count begins from.
 * mStep then waits for the main pivot to rest, rolls one non-zero field at a time to its target,
 * and goes on through the rank or boss step to idle. CutTheCrap jumps to the end of that path, and
 * the handlers that leave or open the leaderboard call it. The boss and idle states share
 * elapsedTime, so it is cleared once before them.
 */
#include "game/screens/clSubGameOver.h"

#include <algorithm>

#include "game/audio/clGameFx.h"
#include "game/audio/clSoundManager.h"
#include "game/core/clAuxFunctions.h"
#include "game/core/clEngineParts.h"
#include "game/core/clGameData.h"
#include "game/core/clGameRefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/menus/clLocStrings.h"
#include "game/menus/clMenuHooks.h"
#include "game/menus/clMenuManager.h"
#include "game/persistence/clProfileManager.h"
#include "game/player/clJumper.h"
#include "game/services/clGameCenterWrapper.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clSubGameOver) {
  b.Base<clSubMenu>();
  b.Field("pDataDesc", &clSubGameOver::pDataDesc);
  b.Field("pDataValues", &clSubGameOver::pDataValues);
  b.Field("txtRankVal", &clSubGameOver::txtRankVal);
  b.Field("txtSkillPerfect", &clSubGameOver::txtSkillPerfect);
  b.Field("txtSkillNinja", &clSubGameOver::txtSkillNinja);
  b.Field("txtSkillAllClear", &clSubGameOver::txtSkillAllClear);
  b.Field("themedTexts", &clSubGameOver::themedTexts);
  b.Field("themedSprites", &clSubGameOver::themedSprites);
  b.Field("colorTextBonusScore", &clSubGameOver::colorTextBonusScore);
  b.Field("scalerRank", &clSubGameOver::scalerRank);
  b.Field("scalerX2", &clSubGameOver::scalerX2);
  b.Field("scalerBoss", &clSubGameOver::scalerBoss);
  b.Field("pMainPivot", &clSubGameOver::pMainPivot);
  b.Field("dataPivotTransform", &clSubGameOver::dataPivotTransform);
  b.Field("currencyPivot", &clSubGameOver::currencyPivot);
  b.Field("pivotSkills", &clSubGameOver::pivotSkills);
  b.Field("pivotBossLevel", &clSubGameOver::pivotBossLevel);
  b.Field("pivotRankParticleBang", &clSubGameOver::pivotRankParticleBang);
  b.Field("currencySprite", &clSubGameOver::currencySprite);
  b.Field("circleSkillPerfect", &clSubGameOver::circleSkillPerfect);
  b.Field("circleSkillNinja", &clSubGameOver::circleSkillNinja);
  b.Field("circleSkillAllClear", &clSubGameOver::circleSkillAllClear);
  b.Field("buttonsToActivateArray", &clSubGameOver::buttonsToActivateArray);
  b.Field("playButton", &clSubGameOver::playButton);
  b.Field("soundPivot", &clSubGameOver::soundPivot);
  b.Field("srSoundIcon", &clSubGameOver::srSoundIcon);
  b.Field("sprSoundOn", &clSubGameOver::sprSoundOn);
  b.Field("sprSoundOff", &clSubGameOver::sprSoundOff);
  b.Handler(clNotificationNames::NTF_GO_MENU_BTN, &clSubGameOver::NTF_GO_MENU_BTN);
  b.Handler(clNotificationNames::NTF_TRY_AGAIN_BTN, &clSubGameOver::NTF_TRY_AGAIN_BTN);
  b.Handler(clNotificationNames::NTF_GAME_CENTER, &clSubGameOver::NTF_GAME_CENTER);
  b.Handler(clNotificationNames::NTF_BTN_SOUND, &clSubGameOver::NTF_BTN_SOUND);
}

namespace {

// The last three have no handler on this screen.
constexpr const char* kObserved[] = {clNotificationNames::NTF_GO_MENU_BTN, clNotificationNames::NTF_TRY_AGAIN_BTN,
                                     clNotificationNames::NTF_GAME_CENTER, clNotificationNames::NTF_BTN_SOUND,
                                     clNotificationNames::NTF_GO_SHOP_BTN, clNotificationNames::NTF_FACE_LIKE,
                                     clNotificationNames::NTF_BTN_RATE_APP};

const glm::vec4 kSkillBlue{0.2f, 0.45f, 1.0f, 1.0f};
constexpr int kRollCount = 15;
constexpr float kRollInterval = 0.05f;

// The scaler sits on the label's own object; callers test the result, as a missing label gives
// null.
clMenuScaler* ScalerOf(const platform::TextLabel* label) {
  return label ? label->GetObject().GetComponent<clMenuScaler>() : nullptr;
}

// False also when there is no current engine or its player is not a clJumper; Start then offers
// the play button at once.
bool PlayerFinishedLevel() {
  const clEngineParts* engine = clEngineParts::mCurrent();
  const clJumper* player = engine ? engine->mPlayerAs<clJumper>() : nullptr;
  return player && player->finishedLevel;
}

}  // namespace

// Bounds are checked because a list may be shorter than DATA_FIELD_COUNT; index -1, used before
// the first field, also gives null.
platform::TextLabel* clSubGameOver::mLabel(const std::vector<platform::Handle<platform::TextLabel>>& list,
                                           int field) const {
  return field >= 0 && field < static_cast<int>(list.size()) ? list[static_cast<size_t>(field)].Get() : nullptr;
}

clMenuScaler* clSubGameOver::mScaler(const std::vector<platform::Handle<platform::TextLabel>>& list,
                                     int field) const {
  return ScalerOf(mLabel(list, field));
}

void clSubGameOver::mShowValue(int field, int64_t value) {
  if (platform::TextLabel* t = mLabel(pDataValues, field)) t->text = clAuxFunctions::mFormatValue(value);
}

void clSubGameOver::Start() {
  themeColor = {1, 1, 1, 1};
  for (auto& t : themedTexts)
    if (platform::TextLabel* l = t.Get()) l->color = themeColor;
  for (auto& s : themedSprites)
    if (platform::SpriteRenderer* r = s.Get()) r->color = themeColor;
  for (auto* circle : {&circleSkillPerfect, &circleSkillNinja, &circleSkillAllClear})
    if (platform::SpriteRenderer* r = circle->Get()) r->color = kSkillBlue;
  for (auto* text : {&txtSkillPerfect, &txtSkillNinja, &txtSkillAllClear})
    if (platform::TextLabel* l = text->Get()) l->color = kSkillBlue;

  // Buttons stay off until Update finds the menus idle and no input under way, so a touch left
  // over from the run cannot press one.
  mSetButtonsInputEnabled(false);
  hasEnabledButton = false;

  if (platform::TextLabel* l = mLabel(pDataDesc, DV_LEVEL_SCORE))
    l->text = clLocStrings::mGet(clLocStrings::cLST_SUB_GAME_OVER_DESC_SCORE);
  if (platform::TextLabel* l = mLabel(pDataDesc, DV_TOTAL_SCORE))
    l->text = clLocStrings::mGet(clLocStrings::cLST_SUB_GAME_OVER_DESC_BEST);

  // Without a profile manager the scores and the balance stay 0, so mSetupNextField skips all
  // three fields and the rank comes next.
  int64_t balance = 0;
  if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) {
    profile->mSaveData();
    profile->mGetScore(pScore.pPrevious, pScore.pCurrent, pScore.pBest, pScore.pNewBest);
    balance = profile->mGetShopTokens();
  }
  // The order must follow DV_LEVEL_SCORE, DV_TOTAL_SCORE and DV_TOTAL_STARS, which index this
  // array.
  dataTargetValues = {pScore.pCurrent, pScore.pBest, balance};
  for (int i = 0; i < DATA_FIELD_COUNT; ++i) {
    dataBufferValues[static_cast<size_t>(i)] = 0;
    mShowValue(i, 0);
  }
  // With a new best the field rolls up from the previous score: from 80 to 120 the step is 120 / 5
  // = 24, so it shows 104 and then stops at 120. Otherwise it starts on its target and ends on the
  // first step, as the balance does.
  dataBufferValues[DV_TOTAL_SCORE] = pScore.pNewBest ? pScore.pPrevious : pScore.pBest;
  dataBufferValues[DV_TOTAL_STARS] = balance;
  mShowValue(DV_TOTAL_SCORE, dataBufferValues[DV_TOTAL_SCORE]);
  mShowValue(DV_TOTAL_STARS, dataBufferValues[DV_TOTAL_STARS]);

  const bool finished = PlayerFinishedLevel();
  if (platform::Object* p = playButton.Get()) p->SetActive(!finished);
  // Set when the button is already showing, which makes mStepIdle skip its delayed reveal and the
  // save that goes with it.
  hasEnabledPlayButtonGameObject = !finished;
  for (auto* s : {&scalerBoss, &scalerRank, &scalerX2})
    if (clMenuScaler* scaler = s->Get()) scaler->SetScaledOut();
  // Start resets the mode, so a boss-level ending has to be chosen after it has run.
  mode = cMODE_DYNAMIC_LEVEL;
  if (platform::Object* p = pivotBossLevel.Get()) p->SetActive(false);
  if (platform::Object* p = pivotSkills.Get()) p->SetActive(true);
  currentState = STATE_WAIT_STOP_MOVING;
  currentFieldIndex = -1;
  elapsedTime = 0;
  incrementElapsedTime = 0;
  mUpdateSoundIcon();
}

void clSubGameOver::Update() {
  mStep(GetScene().GetTime().deltaTime);
  // Tried on each update until it succeeds once; hasEnabledButton then keeps it from switching the
  // buttons back on after a handler has turned them off.
  if (!hasEnabledButton) {
    const clMenuManager* menus = clMenuManager::GetInstance();
    if ((!menus || menus->IsMenuIdle()) && clMenuHooks::mVerifyNoInput()) {
      mSetButtonsInputEnabled(true);
      hasEnabledButton = true;
    }
  }
}

void clSubGameOver::mStep(float dt) {
  switch (currentState) {
    case STATE_WAIT_STOP_MOVING: {
      const clMenuPositionComponent* pivot = pMainPivot.Get();
      // A missing pivot counts as at rest, or the count-up would never begin.
      if (!pivot || pivot->IsIdle()) {
        currentState = STATE_SETUP_NEXT_BANG_FIELD;
        currentFieldIndex = -1;
      }
      break;
    }
    case STATE_SETUP_NEXT_BANG_FIELD:
      mSetupNextField();
      break;
    case STATE_BANG_FIELD:
      mStepField(dt);
      break;
    case STATE_BANG_OVER:
      // Cleared here for both branches. The boss path then enters idle with just over 0.1 already
      // on the clock, and mStepIdle counts on from there to its 0.3.
      elapsedTime = 0;
      if (mode == cMODE_BOSS_LEVEL) {
        if (clMenuScaler* s = scalerBoss.Get()) s->ScaleIn(false);
        currentState = STATE_BANG_BOSS_LEVEL;
      } else {
        currentState = STATE_BANG_RANK;
      }
      break;
    case STATE_BANG_RANK:
      mShowRank();
      break;
    case STATE_BANG_BOSS_LEVEL:
      elapsedTime += dt;
      if (elapsedTime > cBOSS_DELAY) currentState = STATE_IDLE;
      break;
    case STATE_IDLE:
      mStepIdle(dt);
      break;
    default:
      break;
  }
}

// Steps past fields whose target is 0, so targets of 0, 120 and 7 show just the last two. Starting
// from -1 the loop ends within four passes; the guard catches an index that does not get there.
void clSubGameOver::mSetupNextField() {
  for (int guard = 0;; ++guard) {
    if (guard >= cLOOP_GUARD) {
      platform::log::Warning("Loop prevent trigger! Something is wrong...");
      currentState = STATE_BANG_OVER;
      return;
    }
    ++currentFieldIndex;
    if (currentFieldIndex >= DATA_FIELD_COUNT) {
      currentState = STATE_BANG_OVER;
      return;
    }
    if (dataTargetValues[static_cast<size_t>(currentFieldIndex)] != 0) break;
  }
  if (clMenuScaler* s = mScaler(pDataDesc, currentFieldIndex)) s->ScaleIn(false);
  if (clMenuScaler* s = mScaler(pDataValues, currentFieldIndex)) s->ScaleIn(false);
  const int64_t target = dataTargetValues[static_cast<size_t>(currentFieldIndex)];
  // Integer division rounds down, so the number of steps varies: counting from 0, a target of 123
  // gives 24 per step and lands on the sixth, while 9 gives 1 and needs nine. Targets from 1 to 4
  // would give 0 and never advance, hence the 1.
  currentFieldIncrementAmmount = target < INCREMENT_STEPS_PER_FIELD ? 1 : target / INCREMENT_STEPS_PER_FIELD;
  incrementElapsedTime = 0;
  currentState = STATE_BANG_FIELD;
}

void clSubGameOver::mStepField(float dt) {
  const size_t i = static_cast<size_t>(currentFieldIndex);
  incrementElapsedTime += dt;
  // At most one step is taken per call and the surplus time is dropped, so a low frame rate slows
  // the roll instead of making it skip numbers.
  if (incrementElapsedTime > INCREMENT_DELAY_PER_STEP) {
    incrementElapsedTime = 0;
    dataBufferValues[i] += currentFieldIncrementAmmount;
    // A negative target (a damaged profile) is reached at once.
    if (dataBufferValues[i] >= dataTargetValues[i] || dataTargetValues[i] < 0) {
      dataBufferValues[i] = dataTargetValues[i];
      if (clMenuScaler* s = mScaler(pDataDesc, currentFieldIndex)) s->ScaleOut(false);
      if (clMenuScaler* s = mScaler(pDataValues, currentFieldIndex)) s->SetScaledOut();
      if (currentFieldIndex == DV_TOTAL_SCORE && pScore.pNewBest)
        if (platform::TextLabel* l = mLabel(pDataDesc, DV_LEVEL_SCORE)) l->text = cNEW_BEST;
      currentState = STATE_SETUP_NEXT_BANG_FIELD;
    }
  }
  // Runs on calls without a step too, and after the value is pinned above, so the label ends on
  // the exact target.
  mShowValue(currentFieldIndex, dataBufferValues[i]);
}

void clSubGameOver::mShowRank() {
  // Clamped since it indexes the four entries of cRANKS: 0 gives D with a light impact, 2 gives B
  // with a heavy one, and 5 counts as 3, giving A and the haptic roll.
  const int rank = std::clamp(skillCount, 0, 3);
  if (platform::TextLabel* t = txtRankVal.Get()) t->text = cRANKS[rank];
  switch (rank) {
    case 0:
      clGameFx::Impact(clGameFx::ImpactFeedback::Light);
      break;
    case 1:
      clGameFx::Impact(clGameFx::ImpactFeedback::Midium);
      break;
    case 2:
      clGameFx::Impact(clGameFx::ImpactFeedback::Heavy);
      break;
    default:
      clGameFx::StartHapticRoll(clGameFx::eHapticRollMode::TARGET_COUNT, kRollInterval, kRollCount,
                                clGameFx::ImpactFeedback::Heavy, false);
      break;
  }
  if (clMenuScaler* s = scalerRank.Get()) s->ScaleIn(false);
  currentState = STATE_IDLE;
}

void clSubGameOver::mStepIdle(float dt) {
  // The clock stops at cIDLE_TIME, and this return ends the state's work. A long frame loses
  // nothing: a dt of 2 sets the clock to 1, which is past the 0.3 delay, so the button appears in
  // that same call.
  if (elapsedTime >= cIDLE_TIME) return;
  elapsedTime = std::min(cIDLE_TIME, elapsedTime + dt);
  if (elapsedTime <= cPLAY_BUTTON_DELAY || hasEnabledPlayButtonGameObject) return;
  if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) {
    // The run's score is already stored when the run ended; storing the
    // same score again would clear the new-best flag it set.
    if (profile->mGetScoreCurrent() != clGameData::pProperties.pPoints)
      profile->mSetScore(clGameData::pProperties.pPoints);
    profile->mSaveData();
  }
  if (platform::Object* p = playButton.Get()) p->SetActive(true);
  if (platform::Object* p = soundPivot.Get()) p->SetActive(true);
  hasEnabledPlayButtonGameObject = true;
}

void clSubGameOver::CutTheCrap() {
  // A second call does nothing: once idle, the fields must not be scaled again.
  if (currentState == STATE_IDLE) return;
  currentState = STATE_IDLE;
  // Covers fields that were skipped or not yet reached, so the labels and DisplayedValue agree
  // with the targets whatever state was cut short. The rank step is passed over.
  for (int i = 0; i < DATA_FIELD_COUNT; ++i) {
    if (clMenuScaler* s = mScaler(pDataDesc, i)) s->ScaleOut(false);
    if (clMenuScaler* s = mScaler(pDataValues, i)) s->SetScaledOut();
    dataBufferValues[static_cast<size_t>(i)] = dataTargetValues[static_cast<size_t>(i)];
    mShowValue(i, dataTargetValues[static_cast<size_t>(i)]);
  }
}

void clSubGameOver::mSetButtonsInputEnabled(bool enabled) {
  for (auto& b : buttonsToActivateArray)
    if (clMenuTouchComponent* t = b.Get()) t->SetInputEnabled(enabled);
}

void clSubGameOver::mUpdateSoundIcon() {
  const clSoundManager* sound = clGameRefs::pSoundManager.Get();
  const bool on = !sound || sound->mGetSoundCapabilities();
  if (platform::SpriteRenderer* r = srSoundIcon.Get()) r->sprite = on ? sprSoundOn : sprSoundOff;
}

void clSubGameOver::SpringInComponents() {
  if (clMenuPositionComponent* p = pMainPivot.Get()) p->SpringToShowingPosition(0);
  AttachShadow();
}

void clSubGameOver::SpringOutComponents() {
  if (clMenuPositionComponent* p = pMainPivot.Get()) p->SpringToHiddenPosition(0);
  RemoveShadow();
}

void clSubGameOver::RegisterObservers() {
  for (const char* name : kObserved) clNotificationCenter::AddObserver(this, name);
}

void clSubGameOver::UnRegisterObservers() {
  for (const char* name : kObserved) clNotificationCenter::RemoveObserver(this, name);
}

void clSubGameOver::NTF_GO_MENU_BTN() {
  // Input goes off first so that no second button can be pressed while the menu closes.
  mSetButtonsInputEnabled(false);
  CutTheCrap();
  if (clMenuManager* menus = clMenuManager::GetInstance()) menus->RequestClearMenu();
  clNotificationCenter::PostNotification(this, clNotificationNames::NTF_FLOW_GAME_OVER_MAIN_MENU);
}

void clSubGameOver::NTF_TRY_AGAIN_BTN() {
  CutTheCrap();
  if (clMenuManager* menus = clMenuManager::GetInstance()) menus->RequestClearMenu();
  clNotificationCenter::PostNotification(this, clNotificationNames::NTF_FLOW_GAME_OVER_PLAY_AGAIN);
}

void clSubGameOver::NTF_GAME_CENTER() {
  // The menu is not cleared here, so the results stay open with their values already final.
  CutTheCrap();
  clGameCenterWrapper::pInstance().mShowLeaderboard();
}

void clSubGameOver::NTF_BTN_SOUND() {
  if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) {
    sound->mToggleAllAudio();  // the music follows at once
  }
  // Read back after the toggle, so the icon shows the manager's new state rather than the one
  // before.
  mUpdateSoundIcon();
}
