#pragma once
// Asks whether a screen region (or a key) went down, is held or went up
// this frame. Two regions: `pDown` covers the screen below its top sixth,
// `pUp` starts empty for the owner to set. Starts disabled.
#include <array>

#include <glm/vec2.hpp>

#include "game/core/clGeoFunctions.h"
#include "platform/input/keys.h"

namespace platform::input {
class Input;
}

class clControlBox {
 public:
  enum class enControlButton : int { Null = 0, RegionDown = 1, RegionUp = 2 };
  enum class enControlType : int { Null = 0, Keyboard = 1, Mouse = 2, Touch = 3 };
  enum class enControlState : int { Null = 0, Down = 1, Press = 2, Up = 3 };

  struct stControlRegion {
    clGeoFunctions::stRect pDown;
    clGeoFunctions::stRect pUp;
  };

  static constexpr float cDOWN_REGION_HEIGHT_DIVISOR = 1.2f;

  std::array<platform::input::Key, 3> cCONTROL_KEYCODE{platform::input::Key::Unknown, platform::input::Key::Left,
                                                       platform::input::Key::Right};
  enControlType pType = enControlType::Null;
  stControlRegion pRegion;
  bool pEnabled = false;

  // Reads `input`, or the current scene's input when none is given.
  explicit clControlBox(const platform::input::Input* input = nullptr);

  void mEnabled(bool aEnable) { pEnabled = aEnable; }
  // The control went down this frame.
  bool mIsControlDown(enControlButton aID) const;
  // The control is held; aTouchPos gets the pointer (or finger) position.
  bool mIsControlPress(enControlButton aID, glm::vec2& aTouchPos) const;
  // The control went up this frame: the mirror of mIsControlDown, each
  // over its own region.
  bool mIsControlUp(enControlButton aID) const;

 private:
  enum class enEdge { Down, Held, Up };
  // The three questions above in one: the control's state for `aEdge` in
  // whichever way the box reads it; a held pointer's position goes to aTouchPos.
  bool mIsControl(enControlButton aID, enEdge aEdge, glm::vec2* aTouchPos) const;
  const platform::input::Input* mInput() const;
  // The region of a control; null for Null and unknown ids.
  const clGeoFunctions::stRect* mRegion(enControlButton aID) const;
  platform::input::Key mKey(enControlButton aID) const;

  const platform::input::Input* input_ = nullptr;
};
