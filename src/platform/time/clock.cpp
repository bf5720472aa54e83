/*
 * Answers the clock service by calling the free function; the namespace qualifier keeps the method
 * from calling itself.
 */
#include "platform/time/clock.h"

#include "platform/time/date_time.h"

namespace platform {

int64_t SystemClock::NowLocalTicks() const { return platform::NowLocalTicks(); }

}  // namespace platform
