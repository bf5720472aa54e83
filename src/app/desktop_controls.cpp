/*
 * Turns keyboard, mouse and gamepad into what the game already takes: an injected finger during
 * play, focus moves and button presses while a menu is in front, and notifications for back and
 * pause. Each Update first lifts a tap left from the call before; failing that, it hands over to
 * Menus or Play. Both share one finger, with steering_ and tapping_ recording why it is down, so
 * whoever presses it must set the flag that gets it released. Back, pause and fullscreen are
 * callbacks checked last, in either mode.
 */
#include "app/desktop_controls.h"

#include <algorithm>
#include <cmath>

#include "game/core/clGameRefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/flow/clEngine.h"
#include "game/menus/clMenuFocus.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/screens/clInterface.h"
#include "platform/input/input.h"

namespace app {

using platform::input::Key;
using platform::input::PadButton;
using platform::input::TouchAction;
using platform::input::TouchPhase;

namespace {

clMenuManager* Menus() { return clMenuManager::GetInstance(); }

bool PopupOpen(const clMenuManager* menus) {
  const clPopupManager* popups = menus ? menus->pPopupManager.Get() : nullptr;
  return popups && popups->mAnyOpen();
}

// How far the stick leans, along its larger axis.
float Tilt(glm::vec2 stick) { return std::max(std::fabs(stick.x), std::fabs(stick.y)); }

// Resumes a paused run or pauses a live one; false when there is neither.
bool PauseOrResume(const clEngine& engine) {
  if (engine.IsPausedByMenu()) {
    clNotificationCenter::PostNotification(nullptr, clNotificationNames::NTF_BTN_RESUME);
    return true;
  }
  // A live run in another state than STATE_IDLE is left alone; GoBack then goes on to the menu
  // screens.
  if (clEngine::gameIsLive && engine.currentState == clEngine::STATE_IDLE) {
    clNotificationCenter::PostNotification(nullptr, clNotificationNames::NTF_BTN_PAUSE);
    return true;
  }
  return false;
}

}  // namespace

// Opposite keys cancel: left with right leaves x at 0, while up with right gives the full
// kSideways and kForward together.
glm::vec2 SteerOffset(SteerKeys k) {
  glm::vec2 o{0, 0};
  if (k.up) o.y += DesktopControls::kForward;
  if (k.down) o.y -= DesktopControls::kForward;
  if (k.right) o.x += DesktopControls::kSideways;
  if (k.left) o.x -= DesktopControls::kSideways;
  return o;
}

glm::vec2 StickSteerOffset(glm::vec2 stick) {
  return {stick.x * DesktopControls::kSideways, stick.y * DesktopControls::kForward};
}

// Undoes one thing per call, and the order decides which: the bag, then an open popup, then pause
// or resume, then the menu screen. With a popup over a paused run, the popup gets the back press
// and the resume is not reached.
void GoBack() {
  clEngine* engine = clGameRefs::pEngine.pScript.Get();
  clMenuManager* menus = Menus();
  if (engine)
    if (auto* hud = dynamic_cast<clInterface*>(engine->theInterface.Get()); hud && hud->BagIsShowing()) {
      hud->HideBag();
      return;
    }
  if (PopupOpen(menus)) {
    clMenuFocus::mPressPopupBack();
    return;
  }
  if (engine && PauseOrResume(*engine)) return;
  // Outside a run: from a menu screen back to the one before; the main
  // screen is the first.
  if (menus && menus->activeSubMenuIndex > clMenuManager::SUB_IDX_MAIN_MENU)
    clNotificationCenter::PostNotification(nullptr, clNotificationNames::NTF_GO_PREVIOUS);
}

// Unlike GoBack, it does nothing while a popup is open, so the pause button cannot resume the run
// behind one.
void TogglePause() {
  clEngine* engine = clGameRefs::pEngine.pScript.Get();
  if (engine && !PopupOpen(Menus())) PauseOrResume(*engine);
}

DesktopControls::DesktopControls(platform::input::Input& input) : input_(input) {
  onBack = GoBack;
  onPause = TogglePause;
}

// Worked out from the current screen size at each use. At 768 by 1024 it is (384, 358.4).
glm::vec2 DesktopControls::Anchor() const {
  return {0.5f * static_cast<float>(input_.ScreenWidth()), 0.35f * static_cast<float>(input_.ScreenHeight())};
}

void DesktopControls::PollInput(platform::Scene&) { Update(); }

void DesktopControls::Tap(glm::vec2 at) {
  tapAt_ = at;
  input_.InjectTouch(kFinger, TouchAction::Press, tapAt_);
  tapping_ = true;
}

void DesktopControls::Play(SteerKeys keys, glm::vec2 stick) {
  const platform::input::Input& in = input_;
  const bool steer = keys.Any() || stick != glm::vec2(0, 0);
  if (steer) {
    // Offsets are meant for a screen 1024 high; at 2048 the scale is 2 and the finger moves twice
    // as far.
    const float scale = static_cast<float>(in.ScreenHeight()) / 1024.0f;
    // Keys win over the stick: while one is held, the stick's lean is ignored.
    const glm::vec2 offset = keys.Any() ? SteerOffset(keys) : StickSteerOffset(stick);
    if (!steering_) {
      input_.InjectTouch(kFinger, TouchAction::Press, Anchor());
      steering_ = true;
    }
    input_.InjectTouch(kFinger, TouchAction::Move, Anchor() + offset * scale);
  } else if (steering_) {
    input_.InjectTouch(kFinger, TouchAction::Release);
    steering_ = false;
  } else if (in.GetKeyDown(Key::Space)) {
    Tap(in.MousePosition());
  } else if (in.GetPadButtonDown(PadButton::South)) {
    // Where the joystick would start: no button is there during play.
    Tap(Anchor());
  }
  // The HUD's own buttons.
  if (in.GetPadButtonDown(PadButton::North)) clMenuFocus::mPressShownButton(clNotificationNames::NTF_ICO_BAG);
  if (in.GetPadButtonDown(PadButton::West)) clMenuFocus::mPressShownButton(clNotificationNames::NTF_ICO_WEAPON);
}

void DesktopControls::Menus() {
  const platform::input::Input& in = input_;
  // A menu came up under a walking finger: it lets go.
  if (steering_) {
    input_.InjectTouch(kFinger, TouchAction::Release);
    steering_ = false;
  }
  using Move = clMenuFocus::eMove;
  const bool shift = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
  if (in.GetKeyDown(Key::Tab)) clMenuFocus::mMove(shift ? Move::PREVIOUS : Move::NEXT);
  if (in.GetKeyDown(Key::Up) || in.GetPadButtonDown(PadButton::DpadUp)) clMenuFocus::mMove(Move::UP);
  if (in.GetKeyDown(Key::Down) || in.GetPadButtonDown(PadButton::DpadDown)) clMenuFocus::mMove(Move::DOWN);
  if (in.GetKeyDown(Key::Left) || in.GetPadButtonDown(PadButton::DpadLeft)) clMenuFocus::mMove(Move::LEFT);
  if (in.GetKeyDown(Key::Right) || in.GetPadButtonDown(PadButton::DpadRight)) clMenuFocus::mMove(Move::RIGHT);

  // The stick picks one direction per tilt.
  const glm::vec2 stick = in.LeftStick();
  const float tilt = Tilt(stick);
  // A held tilt moves the focus once. The next pick needs the stick to drop below kStickRelease
  // first.
  if (stickPicked_ && tilt < kStickRelease) stickPicked_ = false;
  if (!stickPicked_ && tilt >= kStickPick) {
    stickPicked_ = true;
    // An exact diagonal counts as vertical, since x must be strictly larger to win.
    if (std::fabs(stick.x) > std::fabs(stick.y))
      clMenuFocus::mMove(stick.x > 0 ? Move::RIGHT : Move::LEFT);
    else
      clMenuFocus::mMove(stick.y > 0 ? Move::UP : Move::DOWN);
  }

  if (in.GetKeyDown(Key::Return) || in.GetPadButtonDown(PadButton::South)) {
    clMenuFocus::mPressFocused();
  } else if (in.GetKeyDown(Key::Space)) {
    // Until the ring shows, Space is the pointer's tap as in play.
    if (clMenuFocus::mRingShown())
      clMenuFocus::mPressFocused();
    else
      Tap(in.MousePosition());
  }
}

void DesktopControls::Update() {
  const platform::input::Input& in = input_;
  // Pointing again puts the focus ring away.
  bool pointed = in.GetMouseButtonDown(platform::input::MouseButton::Left);
  // The finger injected here is left out, or this class's own taps would put the ring away.
  for (const platform::input::Touch& t : in.Touches())
    pointed = pointed || (t.fingerId != kFinger && t.phase == TouchPhase::Began);
  if (pointed) clMenuFocus::mHideRing();

  // A tap lasts one frame: pressed in one, lifted in the next.
  if (tapping_) {
    // Lifted where it was pressed, even if the mouse has moved since. Neither Menus nor Play runs
    // in this call, so the finger is not pressed again in the call that lifts it.
    input_.InjectTouch(kFinger, TouchAction::Release, tapAt_);
    tapping_ = false;
  } else if (clMenuFocus::mMenuInFront()) {
    Menus();
  } else {
    const SteerKeys keys{in.GetKey(Key::Up) || in.GetKey(Key::W), in.GetKey(Key::Down) || in.GetKey(Key::S),
                         in.GetKey(Key::Left) || in.GetKey(Key::A), in.GetKey(Key::Right) || in.GetKey(Key::D)};
    // A stick still tilted when a menu comes up picks nothing until let go.
    const glm::vec2 stick = in.LeftStick();
    stickPicked_ = Tilt(stick) >= kStickRelease;
    Play(keys, stick);
  }

  // Outside the branches above, so these keys also work in the call that lifts a tap.
  if ((in.GetKeyDown(Key::Escape) || in.GetPadButtonDown(PadButton::East)) && onBack) onBack();
  if (in.GetPadButtonDown(PadButton::Start) && onPause) onPause();
  if (in.GetKeyDown(Key::F11) && onToggleFullscreen) onToggleFullscreen();
}

}  // namespace app
