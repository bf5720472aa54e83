/*
 * Turns queued button events into per-frame held, down and up flags: Queue filters them against
 * the state after all pending events, and NewFrame applies at most one change per button, carrying
 * the rest over in order.
 */
#include "platform/input/button_states.h"

#include <algorithm>

namespace platform::input {

ButtonStates::ButtonStates(int count)
    : held_(std::max(count, 0)), down_(held_.size()), up_(held_.size()), queuedState_(held_.size()) {}

void ButtonStates::Queue(int code, bool down) {
  if (!InRange(code) || queuedState_[code] == down) return;
  queuedState_[code] = down;
  pending_.emplace_back(code, down);
}

void ButtonStates::NewFrame() {
  std::fill(down_.begin(), down_.end(), 0);
  std::fill(up_.begin(), up_.end(), 0);
  anyDown_ = false;
  std::vector<std::pair<int, bool>> later;
  for (const auto& [code, down] : pending_) {
    // A button that already changed this frame keeps the rest for later.
    if (down_[code] || up_[code]) {
      later.emplace_back(code, down);
      continue;
    }
    held_[code] = down;
    (down ? down_ : up_)[code] = 1;
    // Stays balanced because Queue admits only real changes, so downs and ups alternate for each
    // button.
    heldCount_ += down ? 1 : -1;
    anyDown_ = anyDown_ || down;
  }
  pending_.swap(later);
}

void ButtonStates::ReleaseAll() {
  for (int code = 0; code < static_cast<int>(queuedState_.size()); ++code) Queue(code, false);
}

}  // namespace platform::input
