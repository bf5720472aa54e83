#pragma once
// The device's clock, one of the scene's services (platform/services.h):
// the game asks it for the local time, so a port or a test can put its
// own clock in its place.
#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local wall-clock time as ticks (date_time.h).
  virtual int64_t NowLocalTicks() const = 0;
};

// The device's own local time.
class SystemClock final : public Clock {
 public:
  int64_t NowLocalTicks() const override;
};

}  // namespace platform
