#pragma once
// Shows or hides the on-screen joystick picture, a cue for the player: the
// player hides it while it is placed, cuts, builds or has won, and shows it
// when play starts or resumes. One on the HUD.
//
// With the steering translator in the scene it also places the picture:
// while a finger steers, the stick sits where that finger went down with its
// dot under the finger, and with no finger down it is not drawn - unless it
// is teaching the drag: then it rests where it is drawn and its dot shows a
// drag, until the player first steers the stick half-way out.
#include "game/input/FixedJoystick.h"
#include "game/input/clJoystickImage.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clJoystickMaster : public platform::Component {
 public:
  // The steer that counts as learnt: this share of the stick's range.
  static constexpr float cTAUGHT_LEAN = 0.5f;
  // How far the shown drag leans the dot.
  static constexpr float cHINT_LEAN = 0.75f;

  // Set when it is created.
  static inline platform::Handle<clJoystickMaster> instance;

  platform::Handle<clJoystickImage> renderBase;
  platform::Handle<clJoystickImage> renderDot;
  // The widget carried to the steering finger; none keeps the picture fixed.
  platform::Handle<FixedJoystick> stick;
  // Seconds of one shown drag, out and back.
  float hintPeriod = 1.4f;

  void Awake() override { instance = this; }
  void LateUpdate() override;
  void OnDestroy() override {
    if (instance.Get() == this) instance.Reset();
  }

  // Both do nothing while there is no joystick.
  static void Show() { mSetShown(true); }
  static void Hide() { mSetShown(false); }
  // Starts teaching the drag (nothing without a joystick).
  static void TeachDrag();

  bool IsTeaching() const { return teaching_; }
 private:
  // The dot's lean while teaching, `elapsed` seconds into the hint: up and
  // back to the centre once every period.
  static glm::vec2 HintLean(float elapsed, float period);
  static void mSetShown(bool shown);
  // The translator's finger places the stick (else the picture is fixed).
  bool mFollowsFinger() const;
  void mApplyVisible(bool visible);

  bool shown_ = true;
  bool teaching_ = false;
  float hintElapsed_ = 0;
};
