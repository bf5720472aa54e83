#pragma once
// Driving the menus without a pointer: one of the buttons in front (those
// of the front popup, else those of the live menu screen) holds the focus,
// arrows / Tab / a pad move it, and pressing it posts what a tap on it
// would. A ring drawn around the focused button shows it once keys or a
// pad are used; pointing with the mouse or a finger hides it again.
//
// A screen's focus starts on its button marked focusFirst (Play, Resume),
// else on its largest (a popup's answer); ties go to the first in reading
// order.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/line_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clMenuTouchComponent;

class clMenuFocus : public platform::Component {
 public:
  enum class eMove { UP, DOWN, LEFT, RIGHT, NEXT, PREVIOUS };

  // A button the focus can go to, where it shows on the screen.
  struct stTarget {
    clMenuTouchComponent* button = nullptr;
    glm::vec2 centre{0, 0};  // screen pixels, y up
    glm::vec2 size{0, 0};
    bool first = false;  // the button's focusFirst
  };

  static inline platform::Handle<clMenuFocus> instance;
  static constexpr int cRING_SORTING_ORDER = 500;

  // The buttons in front now, in reading order (top row first, left to
  // right); empty during play, when no menu shows.
  static std::vector<stTarget> mTargets();
  // Which button a move from `from` goes to; -1 when there is none that way
  // (Up/Down/Left/Right stop at the edge, Next/Previous wrap around).
  static int mTargetAfterMove(const std::vector<stTarget>& targets, int from, eMove move);
  // The screen's first focus: the one marked first, else its largest
  // button, the first of equals.
  static int mDefaultTarget(const std::vector<stTarget>& targets);

  // A popup or a menu screen is in front (keys and pads work the menus,
  // not the player).
  static bool mMenuInFront();
  static clMenuTouchComponent* mFocused();
  static bool mRingShown();
  // Moves the focus (the first key press only shows the ring where it is).
  static void mMove(eMove move);
  // Presses the focused button as a tap would; false when nothing was pressed.
  static bool mPressFocused();
  // "Back" over a popup: presses its close button, else its only button;
  // false when it has neither (a question waits for its answer).
  static bool mPressPopupBack();
  static void mHideRing();
  // Presses the shown button that posts `notification` (a HUD button a pad
  // reaches by a button of its own); false when none shows.
  static bool mPressShownButton(const std::string& notification);
  // The ring's bright line (its dark edge is drawn under it).
  const platform::LineRenderer* mRing() const { return ring_.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  // A new popup or screen in front: the focus starts over at its default.
  void mFollowFrontRoot();
  // Keeps the focus on a button in front, the default one when the screen changed.
  clMenuTouchComponent* mValidFocus(const std::vector<stTarget>& targets);
  void mPlaceRing(const clMenuTouchComponent* button);
  platform::LineRenderer* mMakeRingLine(const char* name, int order);

  platform::Handle<clMenuTouchComponent> focused_;
  platform::Handle<platform::Transform> focusRoot_;
  bool moved_ = false;  // by a key, since this screen came up
  bool ringShown_ = false;
  platform::Handle<platform::LineRenderer> ring_;
  platform::Handle<platform::LineRenderer> ringShade_;
};
