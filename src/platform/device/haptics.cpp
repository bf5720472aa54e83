/*
 * Hands out the vibration device in use: an unowned override or the built-in silent one.
 */
#include "platform/device/haptics.h"

namespace platform::haptics {

namespace {
NoVibrationDevice gDesktop;
Device* gOverride = nullptr;
}  // namespace

Device& CurrentDevice() { return gOverride ? *gOverride : gDesktop; }

void SetDeviceOverride(Device* device) { gOverride = device; }

}  // namespace platform::haptics
