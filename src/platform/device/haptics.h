#pragma once
// The device's vibration motor. Game code asks for single impulses of a
// strength; the desktop has no motor, so its device does nothing and says
// it cannot vibrate. Tests and ports plug their own device in.
namespace platform::haptics {

enum class Strength { Light = 0, Medium = 1, Heavy = 2 };

class Device {
 public:
  virtual ~Device() = default;
  virtual bool CanVibrate() const = 0;
  virtual void Impact(Strength strength) = 0;
};

// The desktop device: silent, never vibrates.
class NoVibrationDevice final : public Device {
 public:
  bool CanVibrate() const override { return false; }
  void Impact(Strength) override {}
};

// The device in use: the override when one is set, else the desktop one.
Device& CurrentDevice();
// Null restores the desktop device. The caller keeps `device` alive while set.
void SetDeviceOverride(Device* device);

}  // namespace platform::haptics
