#pragma once
// Base of every popup (a component on the root of each popup template).
// The popup manager fills it in through the virtual setters, wires its
// buttons to the manager's button notifications with the popup id as data,
// and removes it when a button is pressed or it is dismissed.
#include <string>

#include "game/menus/clFadeShadow.h"
#include "game/menus/clMenuPositionComponent.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clPopupManager;
class clMenuTouchComponent;

class clPopup : public platform::Component {
 public:
  platform::Handle<clPopupManager> managerRef;
  int popupType = -1;
  int popupID = -1;
  float zOrder = 0;
  std::string resultNotificationName;
  bool autoDismiss = false;
  float autoDismissTime = 0;
  float autoDismissElapsedTime = 0;
  platform::Handle<clFadeShadow> shadowInstance;
  bool requirePlayerReleaseInputToActivateButtons = false;
  bool playerHasReleasedInput = false;
  platform::Handle<clMenuPositionComponent> pivot;

  virtual void SetCaption(const std::string& /*captionString*/) {}
  virtual void SetMessage(const std::string& /*textString*/) {}
  virtual void SetButtonAText(const std::string& /*textString*/) {}
  virtual void SetButtonBText(const std::string& /*textString*/) {}
  virtual void SetButtonCText(const std::string& /*textString*/) {}
  virtual void SetButtonDText(const std::string& /*textString*/) {}
  virtual void SetButtonANotification(const std::string& /*notificationName*/) {}
  virtual void SetButtonBNotification(const std::string& /*notificationName*/) {}
  virtual void SetButtonCNotification(const std::string& /*notificationName*/) {}
  virtual void SetButtonDNotification(const std::string& /*notificationName*/) {}
  virtual void SetButtonInputBlockerNotification(const std::string& /*notificationName*/) {}
  virtual void SetButtonSelfCancelNotification(const std::string& /*notificationName*/) {}
  virtual void WillCleanup() {}
  virtual void DisablePopupButtons() {}
  virtual void EnablePopupButtons() {}

  void Update() override;

  // Just before removal: WillCleanup, forget the manager, let the shadow go.
  void Cleanup();
  // Depth of the popup's moving root (smaller is nearer the viewer).
  void SetZorder(float value);
  // Places a copy of the manager's popup shadow one unit behind the popup.
  void AttachShadow();

 protected:
  // Points a button's touch-up at `notificationName`, carrying this popup's
  // id as its first data string.
  void mWireButton(clMenuTouchComponent* button, const std::string& notificationName) const;
};
