/*
 * Turns popup requests into live popup objects and button presses into result notifications. A
 * request runs mCreatePopup to take an id and build the object, fills in texts and button
 * notifications, then calls mFinishPopup, which adds the popup to popupList. That list is the
 * shared state: depth, lookup by id and removal all work from it through handles that may have
 * gone empty. A press arrives in a handler, and mOnButton parses the id, posts the result and
 * removes the popup. Initialize has to run before the first request, because it empties the list,
 * restarts the ids and subscribes to the button notifications.
 */
#include "game/menus/clPopupManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/menus/clMenuTouchComponent.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

// Each handler is bound under the same name that the matching NTF_BTN_ constant copies. Those
// constants go onto the buttons and into the observer list, so a name changed in only one place
// would cut a button off from its handler.
PLATFORM_COMPONENT(clPopupManager) {
  b.Field("pPopupDefinitions", &clPopupManager::pPopupDefinitions);
  b.Field("pShadowPrefab", &clPopupManager::pShadowPrefab);
  b.Handler(clNotificationNames::NTF_POPUP_BTN_PRESSED_A, &clPopupManager::NTF_POPUP_BTN_PRESSED_A);
  b.Handler(clNotificationNames::NTF_POPUP_BTN_PRESSED_B, &clPopupManager::NTF_POPUP_BTN_PRESSED_B);
  b.Handler(clNotificationNames::NTF_POPUP_BTN_PRESSED_C, &clPopupManager::NTF_POPUP_BTN_PRESSED_C);
  b.Handler(clNotificationNames::NTF_POPUP_BTN_PRESSED_D, &clPopupManager::NTF_POPUP_BTN_PRESSED_D);
  b.Handler(clNotificationNames::NTF_POPUP_BTN_PRESSED_SELF_CANCEL, &clPopupManager::NTF_POPUP_BTN_PRESSED_SELF_CANCEL);
}

namespace {

// Holds addresses, not copies, so the table does not depend on the strings having been constructed
// first. Initialize and OnDestroy both walk it, which keeps subscribing and unsubscribing in step;
// a new button kind needs an entry here as well as a handler.
const std::string* const kButtonNames[] = {&clPopupManager::NTF_BTN_A, &clPopupManager::NTF_BTN_B,
                                           &clPopupManager::NTF_BTN_C, &clPopupManager::NTF_BTN_D,
                                           &clPopupManager::NTF_BTN_CANCEL};

// The whole text as a decimal int; false for anything else.
bool ParseId(const std::string& text, int& out) {
  // from_chars stops at the first character it cannot use, so the check of end against last is
  // what rejects trailing text: "12" gives 12, while "12a" and " 12" fail. A number too large for
  // int fails through ec.
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last && !text.empty();
}

}  // namespace

// Restarting the counter is only sound together with clearing the list: a popup still listed with
// id 1 would clash with the next one created. The first request afterwards gets id 1.
void clPopupManager::Initialize() {
  popupList.clear();
  popupGUID_Generator = 0;
  for (const std::string* name : kButtonNames) clNotificationCenter::AddObserver(this, *name);
}

void clPopupManager::OnDestroy() {
  for (const std::string* name : kButtonNames) clNotificationCenter::RemoveObserver(this, *name);
}

// Popups are appended in order of creation, each one lower than the last, so the last live entry
// is the frontmost. With none open the result is -5 - 1 = -6; with popups at -6 and -7 it is -8.
// Once the one at -7 is gone, -7 is handed out again.
float clPopupManager::mNextDepth() const {
  float depth = POPUP_DEFAULT_START_Z_ORDER;
  for (const auto& h : popupList)
    if (const clPopup* p = h.Get(); p && p->zOrder < POPUP_DEFAULT_START_Z_ORDER) depth = p->zOrder;
  return depth - 1;
}

clPopup* clPopupManager::mCreatePopup(int typeID, const std::string& resultNotification, int& outID) {
  // Ids are taken even when nothing is made, so none is ever reused.
  outID = ++popupGUID_Generator;
  // An index outside pPopupDefinitions leaves this null, so a bad type and a failed instantiation
  // share the error path below. The callers turn the null result into -1, although the id is
  // already spent: if the first request fails, the next success returns 2.
  platform::Object* o = nullptr;
  if (typeID >= 0 && typeID < static_cast<int>(pPopupDefinitions.size()))
    o = GetScene().Instantiate(cPREFAB_POPUP_PATH + pPopupDefinitions[static_cast<size_t>(typeID)], &GetTransform());
  if (!o) {
    platform::log::Error("Unable to instantiate requested popup of type index: " + std::to_string(typeID));
    return nullptr;
  }
  clPopup* popup = o->GetComponent<clPopup>();
  if (!popup) {
    platform::log::Error("Unable to get popup component out of prefab instance: " + o->Name());
    return nullptr;
  }
  // The depth is worked out before mFinishPopup lists this popup, so only those opened earlier are
  // counted.
  popup->SetZorder(mNextDepth());
  popup->managerRef = this;
  popup->popupType = typeID;
  popup->resultNotificationName = resultNotification;
  // Auto-dismissal is off unless the caller turns it on after this returns, as
  // RequestPopupNoButtons does.
  popup->autoDismiss = false;
  popup->autoDismissTime = 0;
  popup->autoDismissElapsedTime = 0;
  popup->popupID = outID;
  return popup;
}

// Last step of each request. Until the popup is listed here, GetPopupInstanceByID cannot find it,
// so a button press or a dismissal would be treated as naming an unknown popup.
void clPopupManager::mFinishPopup(clPopup& popup, bool withShadow) {
  if (withShadow) popup.AttachShadow();
  popupList.emplace_back(&popup);
}

int clPopupManager::RequestPopupOK(int typeID, const std::string& caption, const std::string& message,
                                   const std::string& btnText, const std::string& resultNotification,
                                   bool withShadow) {
  int id = 0;
  clPopup* p = mCreatePopup(typeID, resultNotification, id);
  if (!p) return -1;
  p->SetCaption(caption);
  p->SetMessage(message);
  p->SetButtonAText(btnText);
  p->SetButtonANotification(NTF_BTN_A);
  mFinishPopup(*p, withShadow);
  return id;
}

// Shared by the two-button and three-button requests. Button A reports RESULT_BTN_A and button B
// RESULT_BTN_B through the notifications set here, whatever their texts say.
void clPopupManager::mSetTwoButtons(clPopup& p, const std::string& caption, const std::string& message,
                                    const std::string& btnAText, const std::string& btnBText) {
  p.SetCaption(caption);
  p.SetMessage(message);
  p.SetButtonAText(btnAText);
  p.SetButtonANotification(NTF_BTN_A);
  p.SetButtonBText(btnBText);
  p.SetButtonBNotification(NTF_BTN_B);
}

int clPopupManager::RequestPopupYesNo(int typeID, const std::string& caption, const std::string& message,
                                      const std::string& btnAText, const std::string& btnBText,
                                      const std::string& resultNotification, bool withShadow) {
  int id = 0;
  clPopup* p = mCreatePopup(typeID, resultNotification, id);
  if (!p) return -1;
  mSetTwoButtons(*p, caption, message, btnAText, btnBText);
  mFinishPopup(*p, withShadow);
  return id;
}

int clPopupManager::RequestPopupYesNoCancel(int typeID, const std::string& caption, const std::string& message,
                                            const std::string& btnAText, const std::string& btnBText,
                                            const std::string& btnCText, const std::string& resultNotification) {
  int id = 0;
  clPopup* p = mCreatePopup(typeID, resultNotification, id);
  if (!p) return -1;
  mSetTwoButtons(*p, caption, message, btnAText, btnBText);
  p->SetButtonCText(btnCText);
  p->SetButtonCNotification(NTF_BTN_C);
  mFinishPopup(*p, true);
  return id;
}

int clPopupManager::RequestPopupNoButtons(int typeID, const std::string& caption, const std::string& message,
                                          const std::string& resultNotification, bool autoDismiss,
                                          float autoDismissAfterElapsedTime) {
  int id = 0;
  clPopup* p = mCreatePopup(typeID, resultNotification, id);
  if (!p) return -1;
  // Has to follow mCreatePopup, which resets both of these fields.
  p->autoDismiss = autoDismiss;
  p->autoDismissTime = autoDismissAfterElapsedTime;
  p->SetCaption(caption);
  p->SetMessage(message);
  mFinishPopup(*p, true);
  return id;
}

// Counts only handles that still resolve; an entry whose popup was destroyed elsewhere does not
// keep this true.
bool clPopupManager::mAnyOpen() const {
  return std::any_of(popupList.begin(), popupList.end(), [](const auto& p) { return p.Get(); });
}

clPopup* clPopupManager::GetPopupInstanceByID(int id) const {
  for (const auto& h : popupList)
    if (clPopup* p = h.Get(); p && p->popupID == id) return p;
  return nullptr;
}

bool clPopupManager::mRemovePopup(clPopup* popup) {
  // The null test matters because an expired handle also yields null, so a null argument would
  // otherwise match a dead entry.
  auto it = std::find_if(popupList.begin(), popupList.end(),
                         [popup](const platform::Handle<clPopup>& h) { return popup && h.Get() == popup; });
  if (it == popupList.end()) {
    platform::log::Warning("popup was not found in popup list! Instance not destroyed...");
    return false;
  }
  // Delisted before Cleanup runs, so that anything Cleanup calls back into no longer finds this
  // popup by id and cannot remove it a second time.
  popupList.erase(it);
  // Cleanup may destroy the popup itself; the handle tells whether there is still an object to
  // detach and destroy.
  const platform::Handle<clPopup> keep(popup);
  popup->Cleanup();
  if (clPopup* p = keep.Get()) {
    p->GetTransform().SetParent(nullptr);
    GetScene().Destroy(&p->GetObject());
  }
  return true;
}

// Differs from RemovePopupByID only in logging a warning when the id is unknown; use the other
// when the popup may already be gone.
bool clPopupManager::RequestDismissPopUp(int theID) {
  clPopup* p = GetPopupInstanceByID(theID);
  if (!p) {
    platform::log::Warning("Attempt to dismiss inexistent popup with id: " + std::to_string(theID));
    return false;
  }
  return mRemovePopup(p);
}

bool clPopupManager::RemovePopupByID(int targetID) {
  clPopup* p = GetPopupInstanceByID(targetID);
  return p && mRemovePopup(p);
}

void clPopupManager::mOnButton(const clNotification& n, int result, const char* buttonLabel) {
  // The id comes from the button's first data string; a button set up by
  // hand may carry none, or text that is not a number.
  const std::string* text = n.mGet<std::string>(clMenuTouchComponent::HASHTABLE_STR);
  int id = 0;
  clPopup* popup = text && ParseId(*text, id) ? GetPopupInstanceByID(id) : nullptr;
  if (!popup) {
    platform::log::Warning(std::string("Notification for ") + buttonLabel +
                           " press on popup that was not found. id = " + (text ? *text : std::string()));
    return;
  }
  // Observers of the result may dismiss this popup or open others while the notification is being
  // posted. The handle and the copied name stay usable even if the popup is destroyed meanwhile.
  const platform::Handle<clPopup> keep(popup);
  const std::string resultName = popup->resultNotificationName;
  if (!resultName.empty())
    clNotificationCenter::PostNotification(this, resultName, clNotification::tData{{HASH_RESULT, result}});
  // If an observer has already dismissed the popup but the object still exists, mRemovePopup finds
  // no entry and just logs, so it is not destroyed twice.
  if (clPopup* p = keep.Get()) mRemovePopup(p);
}

void clPopupManager::NTF_POPUP_BTN_PRESSED_A(const clNotification& n) { mOnButton(n, RESULT_BTN_A, "btn A"); }
void clPopupManager::NTF_POPUP_BTN_PRESSED_B(const clNotification& n) { mOnButton(n, RESULT_BTN_B, "btn B"); }
void clPopupManager::NTF_POPUP_BTN_PRESSED_C(const clNotification& n) { mOnButton(n, RESULT_BTN_C, "btn C"); }
void clPopupManager::NTF_POPUP_BTN_PRESSED_D(const clNotification& n) { mOnButton(n, RESULT_BTN_D, "btn D"); }
void clPopupManager::NTF_POPUP_BTN_PRESSED_SELF_CANCEL(const clNotification& n) {
  mOnButton(n, RESULT_BTN_SELF_CANCEL, "btn SELF CANCEL");
}
