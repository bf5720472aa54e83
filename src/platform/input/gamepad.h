#pragma once
// Gamepad buttons and axes by position on a standard pad (south is the
// lowest face button). The values are SDL's game controller ones.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::input {

// ENTRY(enumerator, SDL suffix, name used in input scripts)
#define PLATFORM_INPUT_PAD_BUTTONS(ENTRY)                                                         \
  ENTRY(South, A, "South") ENTRY(East, B, "East") ENTRY(West, X, "West") ENTRY(North, Y, "North") \
  ENTRY(Back, BACK, "Back") ENTRY(Guide, GUIDE, "Guide") ENTRY(Start, START, "Start")             \
  ENTRY(LeftStick, LEFTSTICK, "LeftStick") ENTRY(RightStick, RIGHTSTICK, "RightStick")            \
  ENTRY(LeftShoulder, LEFTSHOULDER, "LeftShoulder")                                               \
  ENTRY(RightShoulder, RIGHTSHOULDER, "RightShoulder") ENTRY(DpadUp, DPAD_UP, "DpadUp")           \
  ENTRY(DpadDown, DPAD_DOWN, "DpadDown") ENTRY(DpadLeft, DPAD_LEFT, "DpadLeft")                   \
  ENTRY(DpadRight, DPAD_RIGHT, "DpadRight")

#define PLATFORM_INPUT_PAD_AXES(ENTRY)                                                            \
  ENTRY(LeftX, LEFTX, "LeftX") ENTRY(LeftY, LEFTY, "LeftY") ENTRY(RightX, RIGHTX, "RightX")       \
  ENTRY(RightY, RIGHTY, "RightY") ENTRY(LeftTrigger, TRIGGERLEFT, "LeftTrigger")                  \
  ENTRY(RightTrigger, TRIGGERRIGHT, "RightTrigger")

enum class PadButton : uint8_t {
  South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
};
inline constexpr int kPadButtonCount = 15;

// Sticks run from -1 to 1, x to the right and y up (pushed away from the
// player is positive, unlike SDL's rows); triggers from 0 to 1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxisCount = 6;

// Names as listed above, any letter case; nullopt for an unknown name.
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::optional<PadAxis> PadAxisFromName(std::string_view name);

}  // namespace platform::input
