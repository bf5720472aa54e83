#pragma once
// The stock popups: a message with one, two or three buttons, a message
// without buttons (also the waiting spinner), the take-item prompt with
// its icon, and the yes/no travel prompt.
#include <string>

#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/clPopup.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/handle.h"

// Message with one button.
class clPopupOk : public clPopup {
 public:
  platform::Handle<platform::TextLabel> caption;
  platform::Handle<platform::TextLabel> message;
  platform::Handle<clMenuTouchComponent> buttonA;
  platform::Handle<platform::TextLabel> buttonAText;

  void Start() override;

  void SetCaption(const std::string& captionString) override;
  void SetMessage(const std::string& textString) override;
  void SetButtonAText(const std::string& textString) override;
  void SetButtonANotification(const std::string& notificationName) override;

 protected:
  // Every part the template must set.
  virtual bool mHasAllParts() const;
};

// Question with two buttons.
class clPopupYesNo : public clPopupOk {
 public:
  platform::Handle<clMenuTouchComponent> buttonB;
  platform::Handle<platform::TextLabel> buttonBText;

  void SetButtonBText(const std::string& textString) override;
  void SetButtonBNotification(const std::string& notificationName) override;

 protected:
  bool mHasAllParts() const override;
};

// Question with three buttons.
class clPopupYesNoCancel : public clPopupYesNo {
 public:
  platform::Handle<clMenuTouchComponent> buttonC;
  platform::Handle<platform::TextLabel> buttonCText;

  void SetButtonCText(const std::string& textString) override;
  void SetButtonCNotification(const std::string& notificationName) override;

 protected:
  bool mHasAllParts() const override;
};

// Message without buttons; closed by its opener or by auto-dismiss.
class clPopupNoButtons : public clPopup {
 public:
  platform::Handle<platform::TextLabel> caption;
  platform::Handle<platform::TextLabel> message;

  void Start() override;

  void SetCaption(const std::string& captionString) override;
  void SetMessage(const std::string& textString) override;
};

// Take-item prompt: the thing's icon and yes / no buttons with fixed art.
// The opener sets iconSprite and supressYes just before the request; both
// are good for that one popup.
class clPopupYesNoIcon : public clPopup {
 public:
  static inline platform::render::SpritePtr iconSprite;
  static inline bool supressYes = false;

  platform::Handle<platform::TextLabel> caption;
  platform::Handle<platform::TextLabel> message;
  platform::Handle<clMenuTouchComponent> buttonA;
  platform::Handle<clMenuTouchComponent> buttonB;
  platform::Handle<platform::SpriteRenderer> srIcon;
  platform::Handle<platform::TextLabel> txtBagFull;
  bool dontReenableButtonA = false;

  void Start() override;

  void SetCaption(const std::string& captionString) override;
  void SetMessage(const std::string& textString) override;
  void SetButtonANotification(const std::string& notificationName) override;
  void SetButtonBNotification(const std::string& notificationName) override;
  void DisablePopupButtons() override;
  void EnablePopupButtons() override;
};

// Travel prompt: caption, question and yes / no buttons with fixed art.
class clPopupActionYesNo : public clPopup {
 public:
  platform::Handle<platform::TextLabel> caption;
  platform::Handle<platform::TextLabel> message;
  platform::Handle<clMenuTouchComponent> buttonA;
  platform::Handle<clMenuTouchComponent> buttonB;

  void Start() override;

  void SetCaption(const std::string& captionString) override;
  void SetMessage(const std::string& textString) override;
  void SetButtonANotification(const std::string& notificationName) override;
  void SetButtonBNotification(const std::string& notificationName) override;
  void DisablePopupButtons() override;
  void EnablePopupButtons() override;
};
