#include "platform/input/keys.h"

#include <SDL_scancode.h>

#include "platform/input/names.h"

namespace platform::input {
namespace {

// The enum is kept by hand; make sure it still matches SDL.
#define PLATFORM_CHECK_KEY(e, sdl, name) \
  static_assert(static_cast<int>(Key::e) == SDL_SCANCODE_##sdl, "Key::" #e " is not its scancode");
PLATFORM_INPUT_KEYS(PLATFORM_CHECK_KEY)
#undef PLATFORM_CHECK_KEY
static_assert(kKeyCount == SDL_NUM_SCANCODES);

#define PLATFORM_NAMED_KEY(e, sdl, name) Named<Key>{Key::e, name},
constexpr Named<Key> kNames[] = {PLATFORM_INPUT_KEYS(PLATFORM_NAMED_KEY)};
#undef PLATFORM_NAMED_KEY

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) { return FromName(kNames, name); }
std::string_view KeyName(Key key) { return NameOf(kNames, key); }

}  // namespace platform::input
