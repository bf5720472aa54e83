#pragma once
// A clock that says what the test set, for a scene's services.
#include <cstdint>

#include "platform/time/clock.h"

namespace platform::time_test {

class FixedClock final : public Clock {
 public:
  explicit FixedClock(int64_t now = 0) : now(now) {}
  int64_t NowLocalTicks() const override { return now; }
  int64_t now;
};

}  // namespace platform::time_test
