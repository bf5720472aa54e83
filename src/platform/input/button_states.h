#pragma once
// Down / held / up edges of a set of buttons (keys, mouse buttons) fed by
// events that arrive between frames. Each frame a button changes at most
// once, so a press and release that both land before one frame still give
// "down" in that frame and "up" in the next.
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::input {

class ButtonStates {
 public:
  explicit ButtonStates(int count);

  // Codes outside 0 … count-1 are ignored, and so are events that would not
  // change the button (a second "down" while it is down, key repeats).
  void Queue(int code, bool down);
  // Applies the queued events that belong to this frame.
  void NewFrame();
  // Queues an "up" for every button that is (or will be) down.
  void ReleaseAll();

  bool Held(int code) const { return InRange(code) && held_[code]; }
  bool Down(int code) const { return InRange(code) && down_[code]; }
  bool Up(int code) const { return InRange(code) && up_[code]; }
  bool AnyHeld() const { return heldCount_ > 0; }
  bool AnyDown() const { return anyDown_; }

 private:
  bool InRange(int code) const { return code >= 0 && code < static_cast<int>(held_.size()); }

  std::vector<uint8_t> held_, down_, up_;
  std::vector<uint8_t> queuedState_;  // the state once every queued event is applied
  std::vector<std::pair<int, bool>> pending_;
  int heldCount_ = 0;
  bool anyDown_ = false;
};

}  // namespace platform::input
