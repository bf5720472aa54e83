/*
 * Turns held keys into touches of one virtual finger, which steers or taps but does not do both at
 * once. An update takes one branch: lift a finished tap, steer, or, with no steering key held,
 * lift the steering finger or start a tap. Escape and F11 are handled afterwards, whatever the
 * finger does.
 */
#include "app/desktop_controls.h"

#include "frame/clNotificationCenter.h"
#include "platform/input/input.h"

namespace app {

using platform::input::Key;
using platform::input::TouchAction;

glm::vec2 SteerOffset(SteerKeys k) {
  glm::vec2 o{0, 0};
  if (k.up) o.y += DesktopControls::kForward;
  if (k.down) o.y -= DesktopControls::kForward;
  if (k.right) o.x += DesktopControls::kSideways;
  if (k.left) o.x -= DesktopControls::kSideways;
  return o;
}

DesktopControls::DesktopControls(platform::input::Input& input) : input_(input) {
  onBack = [] { clNotificationCenter::PostNotification(nullptr, "NTF_GO_PREVIOUS"); };
}

glm::vec2 DesktopControls::Anchor() const {
  return {0.5f * static_cast<float>(input_.ScreenWidth()), 0.35f * static_cast<float>(input_.ScreenHeight())};
}

void DesktopControls::PollInput(platform::Scene&) { Update(); }

void DesktopControls::Update() {
  const platform::input::Input& in = input_;
  const SteerKeys keys{in.GetKey(Key::Up) || in.GetKey(Key::W), in.GetKey(Key::Down) || in.GetKey(Key::S),
                       in.GetKey(Key::Left) || in.GetKey(Key::A), in.GetKey(Key::Right) || in.GetKey(Key::D)};

  // A tap lasts one frame: pressed in one, lifted in the next.
  if (tapping_) {
    // Comes before steering because both share the finger: a steering key held now takes effect on
    // the next update.
    input_.InjectTouch(kFinger, TouchAction::Release, tapAt_);
    tapping_ = false;
  } else if (keys.Any()) {
    // On a screen 512 pixels high the scale is 0.5, so an offset of 220 becomes 110 pixels.
    const float scale = static_cast<float>(in.ScreenHeight()) / 1024.0f;
    const glm::vec2 at = Anchor() + SteerOffset(keys) * scale;
    if (!steering_) {
      // Goes down at the anchor, so the move below is an offset from there.
      input_.InjectTouch(kFinger, TouchAction::Press, Anchor());
      steering_ = true;
    }
    input_.InjectTouch(kFinger, TouchAction::Move, at);
  } else {
    if (steering_) {
      input_.InjectTouch(kFinger, TouchAction::Release);
      steering_ = false;
    } else if (in.GetKeyDown(Key::Space)) {
      tapAt_ = in.MousePosition();
      input_.InjectTouch(kFinger, TouchAction::Press, tapAt_);
      tapping_ = true;
    }
  }

  if (in.GetKeyDown(Key::Escape) && onBack) onBack();
  if (in.GetKeyDown(Key::F11) && onToggleFullscreen) onToggleFullscreen();
}

}  // namespace app
