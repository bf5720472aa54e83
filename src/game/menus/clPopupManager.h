#pragma once
// Opens popups from templates chosen by a type index, gives each a
// run-unique id, stacks each new one in front of those already open, and
// when one of a popup's buttons is pressed posts the caller's result
// notification ("result" -> the button's code) and removes the popup.
// Lives beside the menu manager, which initialises it.
#include <string>
#include <vector>

#include "game/core/clNotification.h"
#include "game/core/clNotificationNames.h"
#include "game/menus/clPopup.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/templates/field_value.h"

class clPopupManager : public platform::Component {
 public:
  static inline const std::string cPREFAB_POPUP_PATH = "Menus/Popups/";
  static constexpr float POPUP_DEFAULT_START_Z_ORDER = -5.0f;
  static inline const std::string HASH_RESULT = "result";
  static inline const std::string NTF_BTN_A = clNotificationNames::NTF_POPUP_BTN_PRESSED_A;
  static inline const std::string NTF_BTN_B = clNotificationNames::NTF_POPUP_BTN_PRESSED_B;
  static inline const std::string NTF_BTN_C = clNotificationNames::NTF_POPUP_BTN_PRESSED_C;
  static inline const std::string NTF_BTN_D = clNotificationNames::NTF_POPUP_BTN_PRESSED_D;
  static inline const std::string NTF_BTN_CANCEL = clNotificationNames::NTF_POPUP_BTN_PRESSED_SELF_CANCEL;

  static constexpr int RESULT_BTN_A = 0;
  static constexpr int RESULT_BTN_B = 1;
  static constexpr int RESULT_BTN_C = 2;
  static constexpr int RESULT_BTN_D = 3;
  static constexpr int RESULT_BTN_SELF_CANCEL = 333;

  static constexpr int POPUP_ID_OK_A = 0;
  static constexpr int POPUP_ID_YES_NO_A = 1;
  static constexpr int POPUP_ID_YES_NO_CANCEL_A = 2;
  static constexpr int POPUP_ID_NO_BUTTONS = 3;
  static constexpr int POPUP_ID_OK_PITCH = 4;
  static constexpr int POPUP_ID_NO_BUTTONS_SPINNER = 5;
  static constexpr int POPUP_ID_UNLOCK_CHAR = 6;
  static constexpr int POPUP_ID_EARNED_STARS = 7;
  static constexpr int POPUP_ID_JUST_SPINNER = 8;
  static constexpr int POPUP_ID_SOCIAL_SHARE = 9;
  static constexpr int POPUP_ID_NEWSFEED = 10;
  static constexpr int POPUP_ID_HINT = 11;
  static constexpr int POPUP_ID_MISSION_REWARD = 12;
  static constexpr int POPUP_ID_STATS = 13;
  static constexpr int POPUP_ID_PUSH_NOTIFICATION = 14;
  static constexpr int POPUP_ID_DEBUG_FEATURES = 15;
  static constexpr int POPUP_ID_END_RUN = 16;
  static constexpr int POPUP_ID_OFFLINE_EARNINGS = 17;
  static constexpr int POPUP_ID_YES_NO_ICON = 18;
  static constexpr int POPUP_ID_ACTION_YES_NO = 19;
  static constexpr int POPUP_ID_LOADOUT = 20;

  std::vector<std::string> pPopupDefinitions;
  platform::TemplateRef pShadowPrefab;
  std::vector<platform::Handle<clPopup>> popupList;
  int popupGUID_Generator = 0;

  // Each returns the new popup's id, or -1 when none was made.
  int RequestPopupOK(int typeID, const std::string& caption, const std::string& message, const std::string& btnText,
                     const std::string& resultNotification, bool withShadow);
  int RequestPopupYesNo(int typeID, const std::string& caption, const std::string& message,
                        const std::string& btnAText, const std::string& btnBText,
                        const std::string& resultNotification, bool withShadow);
  int RequestPopupYesNoCancel(int typeID, const std::string& caption, const std::string& message,
                              const std::string& btnAText, const std::string& btnBText, const std::string& btnCText,
                              const std::string& resultNotification);
  int RequestPopupNoButtons(int typeID, const std::string& caption, const std::string& message,
                            const std::string& resultNotification, bool autoDismiss,
                            float autoDismissAfterElapsedTime);

  // Removes the open popup with that id; nothing is posted.
  bool RequestDismissPopUp(int theID);
  bool RemovePopupByID(int targetID);
  clPopup* GetPopupInstanceByID(int id) const;
  // True while any popup is open.
  bool mAnyOpen() const;
  void Initialize();

  void NTF_POPUP_BTN_PRESSED_A(const clNotification& n);
  void NTF_POPUP_BTN_PRESSED_B(const clNotification& n);
  void NTF_POPUP_BTN_PRESSED_C(const clNotification& n);
  void NTF_POPUP_BTN_PRESSED_D(const clNotification& n);
  void NTF_POPUP_BTN_PRESSED_SELF_CANCEL(const clNotification& n);

  void OnDestroy() override;

 private:
  // Steps 1 to 3 of every request: a new id, the popup built and stacked.
  clPopup* mCreatePopup(int typeID, const std::string& resultNotification, int& outID);
  void mSetTwoButtons(clPopup& p, const std::string& caption, const std::string& message,
                      const std::string& btnAText, const std::string& btnBText);
  void mFinishPopup(clPopup& popup, bool withShadow);
  float mNextDepth() const;
  bool mRemovePopup(clPopup* popup);
  void mOnButton(const clNotification& n, int result, const char* buttonLabel);
};
