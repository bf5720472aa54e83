/*
 * Collects touch, mouse, key and pad events as they arrive and turns them into one snapshot per
 * frame. The event side writes raw state and queues; NewFrame then advances the clock, steps every
 * finger, merges the pads and rebuilds the touch list. The mouse's left button can drive finger 0
 * through the same touch queue, until FingerEvent sees a real touch screen. Tap counting is shared
 * by all fingers and runs on the clock that NewFrame adds up, so it follows frame time rather than
 * event time.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/window/screen_area.h"

namespace platform::input {
namespace {

// A press this soon after a lift, this close to it, counts as the next tap.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapPixels = 48;

}  // namespace

Input::Input() = default;

const Touch& Input::GetTouch(int i) const {
  // Static, so the reference handed out for a bad index outlives the call.
  static const Touch kNone{};
  return i >= 0 && i < TouchCount() ? touches_[i] : kNone;
}

void Input::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) return;
  width_ = width;
  height_ = height;
}

glm::ivec4 Input::Area() const { return window::AreaWithin(area_, {width_, height_}); }

void Input::SetMouseActsAsTouch(bool on) {
  if (mouseActsAsTouch_ == on) return;
  // Once the flag is off, the mouse's release no longer queues a touch, so without this cancel
  // finger 0 would stay down.
  if (!on && mouseLeftRaw_) QueueTouch(0, TouchAction::Cancel, {}, false);
  mouseActsAsTouch_ = on;
}

void Input::InjectTouch(int fingerId, TouchAction action, glm::vec2 position) {
  QueueTouch(fingerId, action, position, true);
}
void Input::InjectTouch(int fingerId, TouchAction action) { QueueTouch(fingerId, action, {}, false); }
void Input::InjectKey(Key key, bool down) { keys_.Queue(static_cast<int>(key), down); }
void Input::InjectMouseMove(glm::vec2 position) { MouseMoved(position, true); }
void Input::InjectMouseButton(MouseButton button, bool down, glm::vec2 position) {
  MouseButtonChanged(static_cast<int>(button), down, position, true);
}

Input::Pad& Input::PadById(int id) {
  for (Pad& p : pads_)
    if (p.id == id) return p;
  // The returned reference points into pads_, and adding or removing a pad can invalidate it, so
  // use it at once.
  pads_.push_back(Pad{});
  pads_.back().id = id;
  return pads_.back();
}

void Input::QueuePadButton(int button) {
  // The merged state is queued, not the one pad's: if two pads hold South and one lets go, this
  // still queues it as held.
  const bool held = std::any_of(pads_.begin(), pads_.end(), [button](const Pad& p) { return p.held[button]; });
  padButtons_.Queue(button, held);
}

void Input::InjectPadConnected(int pad, bool connected) {
  if (connected) {
    PadById(pad);
    return;
  }
  auto it = std::find_if(pads_.begin(), pads_.end(), [pad](const Pad& p) { return p.id == pad; });
  if (it == pads_.end()) return;
  // Copied before the erase destroys the pad. The merge below must run without that pad, so its
  // buttons go up unless another pad still holds them.
  const std::bitset<kPadButtonCount> held = it->held;
  pads_.erase(it);
  for (int b = 0; b < kPadButtonCount; ++b)
    if (held[b]) QueuePadButton(b);
}

void Input::InjectPadButton(int pad, PadButton button, bool down) {
  const int b = static_cast<int>(button);
  if (b < 0 || b >= kPadButtonCount) return;
  PadById(pad).held[b] = down;
  QueuePadButton(b);
}

void Input::InjectPadAxis(int pad, PadAxis axis, float value) {
  const size_t a = static_cast<size_t>(axis);
  // Clamping would let NaN through, since every comparison with it is false, so it is refused
  // beforehand.
  if (a >= kPadAxisCount || !std::isfinite(value)) return;
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  PadById(pad).axes[a] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

glm::vec2 Input::LeftStick() const {
  const glm::vec2 raw(GetPadAxis(PadAxis::LeftX), GetPadAxis(PadAxis::LeftY));
  const float length = glm::length(raw);
  // Also keeps a zero length out of the division below. With a dead zone of 0.25, a push of 0.625
  // gives (0.625 - 0.25) / 0.75 = 0.5; a corner push of (1, 1) is capped at length 1.
  if (length <= kStickDeadZone) return {0, 0};
  const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return raw * (scaled / length);
}

Input::Finger* Input::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

int Input::FreeFingerId() const {
  for (int id = 0;; ++id) {
    // Both lists count. A lifted finger has left sdlFingers_ but keeps its id in fingers_ until
    // its end has been reported. If the mouse holds finger 0 when the first real touch arrives,
    // that touch gets id 1, because 0 still has its cancel waiting.
    bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }) ||
                std::any_of(sdlFingers_.begin(), sdlFingers_.end(), [id](const SdlFinger& f) { return f.id == id; });
    if (!used) return id;
  }
}

void Input::QueueTouch(int fingerId, TouchAction action, glm::vec2 position, bool hasPosition) {
  if (fingerId < 0) return;
  if (!hasPosition && (action == TouchAction::Press || action == TouchAction::Move)) return;
  if (hasPosition && !(std::isfinite(position.x) && std::isfinite(position.y))) return;
  Finger* f = FindFinger(fingerId);
  if (!f) {
    if (action != TouchAction::Press) return;  // nothing to move or lift
    fingers_.push_back(Finger{});
    f = &fingers_.back();
    f->id = fingerId;
  }
  // Moves between two frames only matter where they end.
  if (action == TouchAction::Move && !f->pending.empty() && f->pending.back().action == TouchAction::Move) {
    // Only the newest entry is merged, so a move never slides past a press or a lift.
    f->pending.back().position = position;
    return;
  }
  // The sequence number is shared by all fingers, which lets NewFrame order touches that begin in
  // the same frame.
  f->pending.push_back(RawTouch{action, position, hasPosition, nextSequence_++});
}

void Input::MouseMoved(glm::vec2 position, bool drivesFinger) {
  mouseRawPosition_ = position;
  if (drivesFinger && mouseActsAsTouch_ && mouseLeftRaw_) QueueTouch(0, TouchAction::Move, position, true);
}

void Input::MouseButtonChanged(int button, bool down, glm::vec2 position, bool drivesFinger) {
  mouseRawPosition_ = position;
  mouse_.Queue(button, down);
  if (button != static_cast<int>(MouseButton::Left) || !drivesFinger) return;
  // Compares with the old raw state, so a repeated down or up queues no second touch;
  // mouseLeftRaw_ must be updated after this.
  if (mouseActsAsTouch_ && down != mouseLeftRaw_)
    QueueTouch(0, down ? TouchAction::Press : TouchAction::Release, position, true);
  mouseLeftRaw_ = down;
}

void Input::FingerEvent(int64_t touchId, int64_t sdlFinger, TouchAction action, glm::vec2 position) {
  // A real touch screen: from now on the mouse is only a mouse.
  touchSupported_ = true;
  SetMouseActsAsTouch(false);
  auto it = std::find_if(sdlFingers_.begin(), sdlFingers_.end(), [&](const SdlFinger& f) {
    return f.touchId == touchId && f.fingerId == sdlFinger;
  });
  if (it == sdlFingers_.end()) {
    if (action != TouchAction::Press) return;
    sdlFingers_.push_back(SdlFinger{touchId, sdlFinger, FreeFingerId()});
    it = sdlFingers_.end() - 1;
  }
  QueueTouch(it->id, action, position, true);
  // Forgotten only after its id has been used above. The same SDL finger pressing again is given a
  // free id of its own.
  if (action == TouchAction::Release || action == TouchAction::Cancel) sdlFingers_.erase(it);
}

// Moves one finger on by one frame and returns whether it belongs in the snapshot. A frame takes
// at most one press or one lift: press, move, release, press queued together read as Began, then
// Ended at the release position, then Began again.
bool Input::StepFinger(Finger& f) {
  if (!f.down) {
    // Up: only a press can start a touch.
    while (!f.pending.empty() && f.pending.front().action != TouchAction::Press) f.pending.pop_front();
    if (f.pending.empty()) return false;
    const RawTouch press = f.pending.front();
    f.pending.pop_front();
    f.down = true;
    Touch t;
    t.fingerId = f.id;
    t.position = press.position;
    t.phase = TouchPhase::Began;
    // Compares with the last finger that ended, whichever it was. After a single tap lifts at 1.0
    // s, a press at 1.3 s within 48 pixels has tapCount 2; at 1.6 s it starts over at 1.
    const bool nextTap = hasLastTap_ && now_ - lastTapTime_ <= kMultiTapSeconds &&
                         glm::distance(press.position, lastTapPosition_) <= kMultiTapPixels;
    t.tapCount = nextTap ? lastTapCount_ + 1 : 1;
    f.touch = t;
    f.lastChange = now_;
    f.beganSequence = press.sequence;
    return true;
  }
  // Down: take every move up to the next lift; whatever follows the lift
  // (another press) waits for the next frame.
  const glm::vec2 previous = f.touch.position;
  glm::vec2 position = previous;
  bool lifted = false;
  TouchPhase phase = TouchPhase::Stationary;
  while (!f.pending.empty() && !lifted) {
    const RawTouch e = f.pending.front();
    f.pending.pop_front();
    // A lift without a position keeps the last one. A second press while down acts as a move.
    if (e.hasPosition) position = e.position;
    if (e.action == TouchAction::Release || e.action == TouchAction::Cancel) {
      lifted = true;
      phase = e.action == TouchAction::Release ? TouchPhase::Ended : TouchPhase::Canceled;
    }
  }
  if (!lifted) phase = position != previous ? TouchPhase::Moved : TouchPhase::Stationary;
  f.touch.phase = phase;
  f.touch.deltaPosition = position - previous;
  f.touch.position = position;
  // Measures from the last change, not the last frame: a finger that rests for three frames and
  // then moves reports the whole span. It has to be read before lastChange is updated.
  f.touch.deltaTime = static_cast<float>(now_ - f.lastChange);
  if (phase != TouchPhase::Stationary) f.lastChange = now_;
  if (lifted) {
    f.down = false;
    // A canceled touch is no tap and leaves the previous tap's record as it was.
    if (phase == TouchPhase::Ended) {
      hasLastTap_ = true;
      lastTapTime_ = now_;
      lastTapPosition_ = position;
      lastTapCount_ = f.touch.tapCount;
    }
  }
  return true;
}

void Input::NewFrame(float realDelta) {
  // Must come before the fingers are stepped, since they read now_. A zero, negative or non-finite
  // delta leaves the clock standing, so it never runs backwards.
  if (std::isfinite(realDelta) && realDelta > 0) now_ += realDelta;
  mousePosition_ = mouseRawPosition_;
  keys_.NewFrame();
  mouse_.NewFrame();
  padButtons_.NewFrame();
  // Merged afresh each frame, keeping the sign: pads at 0.4 and -0.7 read as -0.7. On a tie the
  // pad listed first wins.
  padAxes_.fill(0);
  for (const Pad& p : pads_)
    for (size_t a = 0; a < kPadAxisCount; ++a)
      if (std::fabs(p.axes[a]) > std::fabs(padAxes_[a])) padAxes_[a] = p.axes[a];
  padCount_ = static_cast<int>(pads_.size());

  for (Finger& f : fingers_) f.inFrame = StepFinger(f);
  // A finger that has just ended is still inFrame and survives this pass; it goes at the next
  // NewFrame unless another press is waiting.
  std::erase_if(fingers_, [](const Finger& f) { return !f.inFrame && !f.down && f.pending.empty(); });
  // Touches keep the order in which they began; new ones go last.
  auto began = [](const Finger& f) { return f.inFrame && f.touch.phase == TouchPhase::Began; };
  std::stable_sort(fingers_.begin(), fingers_.end(), [&](const Finger& a, const Finger& b) {
    const bool ba = began(a), bb = began(b);
    if (ba != bb) return !ba;
    // Two fingers that did not just begin compare as equal, so the stable sort keeps their order.
    // With A held, C begun at sequence 9 and B at 7, the result is A, B, C.
    return ba && a.beganSequence < b.beganSequence;
  });
  touches_.clear();
  for (const Finger& f : fingers_)
    if (f.inFrame) touches_.push_back(f.touch);
}

}  // namespace platform::input
