#pragma once
// Shows or hides the on-screen joystick picture, a cue for the player: the
// player hides it while it is placed, cuts, builds or has won, and shows it
// when play starts or resumes. One on the HUD.
#include "input/clJoystickImage.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clJoystickMaster : public platform::Component {
 public:
  // Set when it is created.
  static inline platform::Handle<clJoystickMaster> instance;

  platform::Handle<clJoystickImage> renderBase;
  platform::Handle<clJoystickImage> renderDot;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.Get() == this) instance.Reset();
  }

  // Both do nothing while there is no joystick.
  static void Show() { mSetVisible(true); }
  static void Hide() { mSetVisible(false); }

 private:
  static void mSetVisible(bool visible);
};
