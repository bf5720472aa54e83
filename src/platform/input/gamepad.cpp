/*
 * Ties the pad buttons and axes to SDL's numbering at compile time and turns their names into
 * enumerators at run time. Both jobs expand the same two header lists, so a new entry there is
 * checked against SDL and becomes nameable in one edit.
 */
#include "platform/input/gamepad.h"

#include <SDL_gamecontroller.h>

#include "platform/input/names.h"

namespace platform::input {
namespace {

// A list entry whose enumerator sits at another position than SDL's constant stops the build, so
// casts between the two numberings hold.
#define PLATFORM_CHECK_PAD_BUTTON(e, sdl, name)                                         \
  static_assert(static_cast<int>(PadButton::e) == SDL_CONTROLLER_BUTTON_##sdl, \
                "PadButton::" #e " is not SDL's");
PLATFORM_INPUT_PAD_BUTTONS(PLATFORM_CHECK_PAD_BUTTON)
#undef PLATFORM_CHECK_PAD_BUTTON
#define PLATFORM_CHECK_PAD_AXIS(e, sdl, name) \
  static_assert(static_cast<int>(PadAxis::e) == SDL_CONTROLLER_AXIS_##sdl, "PadAxis::" #e " is not SDL's");
PLATFORM_INPUT_PAD_AXES(PLATFORM_CHECK_PAD_AXIS)
#undef PLATFORM_CHECK_PAD_AXIS
static_assert(kPadButtonCount == static_cast<int>(PadButton::DpadRight) + 1);
// Input sizes its axis arrays with this count, so an axis added on SDL's side must show up here
// first.
static_assert(kPadAxisCount == SDL_CONTROLLER_AXIS_MAX);

#define PLATFORM_NAMED_PAD_BUTTON(e, sdl, name) Named<PadButton>{PadButton::e, name},
constexpr Named<PadButton> kButtons[] = {PLATFORM_INPUT_PAD_BUTTONS(PLATFORM_NAMED_PAD_BUTTON)};
#undef PLATFORM_NAMED_PAD_BUTTON
#define PLATFORM_NAMED_PAD_AXIS(e, sdl, name) Named<PadAxis>{PadAxis::e, name},
constexpr Named<PadAxis> kAxes[] = {PLATFORM_INPUT_PAD_AXES(PLATFORM_NAMED_PAD_AXIS)};
#undef PLATFORM_NAMED_PAD_AXIS

}  // namespace

std::optional<PadButton> PadButtonFromName(std::string_view name) { return FromName(kButtons, name); }
std::optional<PadAxis> PadAxisFromName(std::string_view name) { return FromName(kAxes, name); }

}  // namespace platform::input
