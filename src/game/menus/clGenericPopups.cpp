/*
 * Binds the ready-made popups and fills their texts and buttons. clPopupOk grows into clPopupYesNo
 * and clPopupYesNoCancel by one button each, while the other three build directly on clPopup.
 * Texts go straight into the labels, and Start leaves caption and message alone, so they may be
 * set before or after it. The icon and action popups can start with button input off and then need
 * EnablePopupButtons to be called.
 */
#include "game/menus/clGenericPopups.h"

#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clPopupOk) {
  b.Base<clPopup>();
  b.Field("caption", &clPopupOk::caption);
  b.Field("message", &clPopupOk::message);
  b.Field("buttonA", &clPopupOk::buttonA);
  b.Field("buttonAText", &clPopupOk::buttonAText);
}

// Base brings in the clPopupOk fields, so only the second button is added here.
PLATFORM_COMPONENT(clPopupYesNo) {
  b.Base<clPopupOk>();
  b.Field("buttonB", &clPopupYesNo::buttonB);
  b.Field("buttonBText", &clPopupYesNo::buttonBText);
}

PLATFORM_COMPONENT(clPopupYesNoCancel) {
  b.Base<clPopupYesNo>();
  b.Field("buttonC", &clPopupYesNoCancel::buttonC);
  b.Field("buttonCText", &clPopupYesNoCancel::buttonCText);
}

PLATFORM_COMPONENT(clPopupNoButtons) {
  b.Base<clPopup>();
  b.Field("caption", &clPopupNoButtons::caption);
  b.Field("message", &clPopupNoButtons::message);
}

PLATFORM_COMPONENT(clPopupYesNoIcon) {
  b.Base<clPopup>();
  b.Field("caption", &clPopupYesNoIcon::caption);
  b.Field("message", &clPopupYesNoIcon::message);
  b.Field("buttonA", &clPopupYesNoIcon::buttonA);
  b.Field("buttonB", &clPopupYesNoIcon::buttonB);
  b.Field("srIcon", &clPopupYesNoIcon::srIcon);
  b.Field("txtBagFull", &clPopupYesNoIcon::txtBagFull);
}

PLATFORM_COMPONENT(clPopupActionYesNo) {
  b.Base<clPopup>();
  b.Field("caption", &clPopupActionYesNo::caption);
  b.Field("message", &clPopupActionYesNo::message);
  b.Field("buttonA", &clPopupActionYesNo::buttonA);
  b.Field("buttonB", &clPopupActionYesNo::buttonB);
}

namespace {

// An unset label is skipped, so a popup with a missing part still shows the texts it has a place
// for.
void SetText(const platform::Handle<platform::TextLabel>& label, const std::string& text) {
  if (platform::TextLabel* l = label.Get()) l->text = text;
}

// An unset button is skipped, so the other one can still be switched.
void SetButtonInput(const platform::Handle<clMenuTouchComponent>& button, bool enabled) {
  if (clMenuTouchComponent* b = button.Get()) b->SetInputEnabled(enabled);
}

// Names the popup object and not the part; compare its links with the parts its Start tests to
// find the empty one.
void LogNullParts(const platform::Object& popup) {
  platform::log::Error("Null components found on popup: " + popup.Name());
}

}  // namespace

// ---- clPopupOk, clPopupYesNo, clPopupYesNoCancel

bool clPopupOk::mHasAllParts() const { return pivot && caption && message && buttonA && buttonAText; }
// Each level asks the one below and adds its own button, so a cancel popup is complete only with
// all three buttons and their labels.
bool clPopupYesNo::mHasAllParts() const { return clPopupOk::mHasAllParts() && buttonB && buttonBText; }
bool clPopupYesNoCancel::mHasAllParts() const { return clPopupYesNo::mHasAllParts() && buttonC && buttonCText; }

// Only reports: a popup with parts missing is neither closed nor disabled here.
void clPopupOk::Start() {
  if (!mHasAllParts()) LogNullParts(GetObject());
}

void clPopupOk::SetCaption(const std::string& captionString) { SetText(caption, captionString); }
void clPopupOk::SetMessage(const std::string& textString) { SetText(message, textString); }
void clPopupOk::SetButtonAText(const std::string& textString) { SetText(buttonAText, textString); }
void clPopupOk::SetButtonANotification(const std::string& notificationName) {
  mWireButton(buttonA.Get(), notificationName);
}

void clPopupYesNo::SetButtonBText(const std::string& textString) { SetText(buttonBText, textString); }
void clPopupYesNo::SetButtonBNotification(const std::string& notificationName) {
  mWireButton(buttonB.Get(), notificationName);
}

void clPopupYesNoCancel::SetButtonCText(const std::string& textString) { SetText(buttonCText, textString); }
void clPopupYesNoCancel::SetButtonCNotification(const std::string& notificationName) {
  mWireButton(buttonC.Get(), notificationName);
}

// ---- clPopupNoButtons

void clPopupNoButtons::Start() {
  // This kind has no buttons, so only the pivot and the two labels are tested.
  if (!(pivot && caption && message)) LogNullParts(GetObject());
}

void clPopupNoButtons::SetCaption(const std::string& captionString) { SetText(caption, captionString); }
void clPopupNoButtons::SetMessage(const std::string& textString) { SetText(message, textString); }

// ---- clPopupYesNoIcon

void clPopupYesNoIcon::Start() {
  // iconSprite is copied once and is not among the fields bound above, so code has to set it
  // before Start for it to show.
  if (platform::SpriteRenderer* icon = srIcon.Get()) icon->sprite = iconSprite;
  // A one-time request: it is cleared when used, and dontReenableButtonA carries its effect on.
  // Button A disappears and the bag-full text shows, leaving button B as the only answer.
  if (supressYes) {
    supressYes = false;
    if (clMenuTouchComponent* a = buttonA.Get()) a->GetObject().SetActive(false);
    dontReenableButtonA = true;
    if (platform::TextLabel* t = txtBagFull.Get()) t->GetObject().SetActive(true);
  } else if (platform::TextLabel* t = txtBagFull.Get()) {
    t->GetObject().SetActive(false);
  }
  // Turns off input on both buttons until EnablePopupButtons is called.
  if (requirePlayerReleaseInputToActivateButtons) DisablePopupButtons();
}

void clPopupYesNoIcon::SetCaption(const std::string& captionString) { SetText(caption, captionString); }
void clPopupYesNoIcon::SetMessage(const std::string& textString) { SetText(message, textString); }
void clPopupYesNoIcon::SetButtonANotification(const std::string& notificationName) {
  mWireButton(buttonA.Get(), notificationName);
}
void clPopupYesNoIcon::SetButtonBNotification(const std::string& notificationName) {
  mWireButton(buttonB.Get(), notificationName);
}

void clPopupYesNoIcon::DisablePopupButtons() {
  SetButtonInput(buttonA, false);
  SetButtonInput(buttonB, false);
}

void clPopupYesNoIcon::EnablePopupButtons() {
  // A suppressed button A stays without input; otherwise this call would arm a button that Start
  // has hidden.
  if (!dontReenableButtonA) SetButtonInput(buttonA, true);
  SetButtonInput(buttonB, true);
}

// ---- clPopupActionYesNo

void clPopupActionYesNo::Start() {
  if (requirePlayerReleaseInputToActivateButtons) DisablePopupButtons();
}

void clPopupActionYesNo::SetCaption(const std::string& captionString) { SetText(caption, captionString); }
void clPopupActionYesNo::SetMessage(const std::string& textString) { SetText(message, textString); }
void clPopupActionYesNo::SetButtonANotification(const std::string& notificationName) {
  mWireButton(buttonA.Get(), notificationName);
}
void clPopupActionYesNo::SetButtonBNotification(const std::string& notificationName) {
  mWireButton(buttonB.Get(), notificationName);
}

void clPopupActionYesNo::DisablePopupButtons() {
  SetButtonInput(buttonA, false);
  SetButtonInput(buttonB, false);
}

// This popup has no suppressed answer, so both buttons get their input back, unlike in
// clPopupYesNoIcon.
void clPopupActionYesNo::EnablePopupButtons() {
  SetButtonInput(buttonA, true);
  SetButtonInput(buttonB, true);
}
