#pragma once
// The device's vibration motor, one of the scene's services
// (platform/services.h). Game code asks for single impulses of a strength;
// the desktop has no motor, so its device does nothing and says it cannot
// vibrate. Tests and ports put their own device in.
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

}  // namespace platform::haptics
