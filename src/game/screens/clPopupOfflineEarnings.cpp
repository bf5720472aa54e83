/*
 * Shows the offline earnings as a number running up from zero. Start fills in the fixed texts and
 * resets the counter; Update steps it toward the static offlineEarningsBaseAmount and rewrites the
 * label until the two match. The didShowPromo flag only decides whether closing the popup logs a
 * line.
 */
#include "game/screens/clPopupOfflineEarnings.h"

#include "game/core/clAuxFunctions.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clPopupOfflineEarnings) {
  b.Base<clPopup>();
  b.Field("txtYouEarned", &clPopupOfflineEarnings::txtYouEarned);
  b.Field("txtAmount", &clPopupOfflineEarnings::txtAmount);
  b.Field("txtWhileOffline", &clPopupOfflineEarnings::txtWhileOffline);
  b.Field("buttonA", &clPopupOfflineEarnings::buttonA);
  b.Field("buttonB", &clPopupOfflineEarnings::buttonB);
  b.Field("buttonAText", &clPopupOfflineEarnings::buttonAText);
  b.Field("buttonBText", &clPopupOfflineEarnings::buttonBText);
}

namespace {

void SetText(const platform::Handle<platform::TextLabel>& label, const std::string& text) {
  if (platform::TextLabel* l = label.Get()) l->text = text;
}

}  // namespace

void clPopupOfflineEarnings::Start() {
  SetText(txtYouEarned, "You earned");
  SetText(txtWhileOffline, "While offline");
  // Money is 64-bit everywhere; a narrower copy would show a wrong amount.
  amountCount.mSnap(0);
  // Update returns early while the counter equals the amount, so with nothing earned this is the
  // text that stays.
  SetText(txtAmount, clAuxFunctions::mFormatValue(0));
  SetText(buttonAText, "Collect");
  SetText(buttonBText, "Collect");
  didShowPromo = false;
}

void clPopupOfflineEarnings::Update() {
  clPopup::Update();
  // The target is read afresh each frame, so a changed amount sets the count running again toward
  // the new figure.
  if (amountCount.mShown() == offlineEarningsBaseAmount) return;
  SetText(txtAmount, clAuxFunctions::mFormatValue(amountCount.mStep(offlineEarningsBaseAmount, GetScene().GetTime().deltaTime)));
}

void clPopupOfflineEarnings::SetButtonANotification(const std::string& notificationName) {
  mWireButton(buttonA.Get(), notificationName);
}

void clPopupOfflineEarnings::SetButtonBNotification(const std::string& notificationName) {
  mWireButton(buttonB.Get(), notificationName);
}

void clPopupOfflineEarnings::WillCleanup() {
  // OnCrossPromoFail clears the flag, so a promo that failed to show is not reported as hidden
  // here.
  if (didShowPromo) platform::log::Info("Popup offline earnings...Hide cross promo");
}

void clPopupOfflineEarnings::OnCrossPromoFail() {
  didShowPromo = false;
  platform::log::Info("Popup offline earnings...Cross promo failed to show");
}
