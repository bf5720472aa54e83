/*
 * Runs the end-of-run popup from a snapshot of the run's earnings. Start picks the title, zeroes
 * the counter and hides both buttons; Update then runs the number up to the snapshot and,
 * independently, waits for input to end before it reveals the collect button. The static isActive
 * is raised in Start and dropped in WillCleanup.
 */
#include "game/screens/clPopupEndRun.h"

#include "game/economy/clIdleManager.h"
#include "game/core/clAuxFunctions.h"
#include "game/core/clGameRefs.h"
#include "game/menus/clLocStrings.h"
#include "game/player/clJumper.h"
#include "game/input/clInputTranslator.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/scene/object.h"
#include "game/player/clJumper.h"
#include "game/core/clEngineParts.h"

PLATFORM_COMPONENT(clPopupEndRun) {
  b.Base<clPopup>();
  b.Field("txtTitle", &clPopupEndRun::txtTitle);
  b.Field("txtTotalAmount", &clPopupEndRun::txtTotalAmount);
  b.Field("buttonA", &clPopupEndRun::buttonA);
  b.Field("buttonB", &clPopupEndRun::buttonB);
  b.Field("buttonAText", &clPopupEndRun::buttonAText);
  b.Field("buttonBText", &clPopupEndRun::buttonBText);
}

namespace {

// Visibility and input change together, so a hidden button cannot take a tap. An unassigned button
// is skipped.
void ShowButton(const platform::Handle<clMenuTouchComponent>& button, bool shown) {
  if (clMenuTouchComponent* b = button.Get()) {
    b->GetObject().SetActive(shown);
    b->SetInputEnabled(shown);
  }
}

}  // namespace

std::string clPopupEndRun::FormatAmount(int64_t amount) {
  std::string out = "$";
  out += clAuxFunctions::mFormatValue(amount);
  return out;
}

void clPopupEndRun::Start() {
  isActive = true;
  const clIdleManager* idle = clIdleManager::GetInstance();
  const clEngineParts* engine = clEngineParts::mCurrent();
  // Null when there is no engine, and the title then reads as won, just as for a finished level.
  const clJumper* player = engine ? engine->mPlayerAs<clJumper>() : nullptr;
  // A knock-out pays nothing and completes nothing: it must not say so.
  if (platform::TextLabel* t = txtTitle.Get())
    t->text = !player || player->finishedLevel ? cTITLE_WON : clLocStrings::mGet(clLocStrings::cLST_SUB_GAME_OVER_TITLE);
  // Read once: the count runs to this figure even if the manager's changes while the popup is
  // open.
  earnings = idle ? idle->GetRunEarnings() : 0;
  earningsCount.mSnap(0);
  if (platform::TextLabel* t = txtTotalAmount.Get()) t->text = FormatAmount(0);
  ShowButton(buttonA, false);
  ShowButton(buttonB, false);
  hasActivatedButtons = false;
  currentState = STATE_IDLE;
}

void clPopupEndRun::Update() {
  clPopup::Update();
  // The counter steps only inside the label assignment, so without a label it stays where it is.
  if (earningsCount.mShown() != earnings)
    if (platform::TextLabel* t = txtTotalAmount.Get())
      t->text = FormatAmount(earningsCount.mStep(earnings, GetScene().GetTime().deltaTime));
  // The button does not wait for the count: it can appear while the amount is still running.
  if (currentState != STATE_IDLE || hasActivatedButtons) return;
  if (!clInputTranslator::VerifyNoInput()) return;
  // Only the collect button: its answer (0) is the one the idle manager pays on.
  ShowButton(buttonA, true);
  hasActivatedButtons = true;
}

void clPopupEndRun::SetButtonANotification(const std::string& notificationName) {
  mWireButton(buttonA.Get(), notificationName);
}

void clPopupEndRun::SetButtonBNotification(const std::string& notificationName) {
  mWireButton(buttonB.Get(), notificationName);
}
