#include "platform/input/keys.h"

#include <SDL_scancode.h>

namespace platform::input {
namespace {

// The enum is kept by hand; make sure it still matches SDL.
#define PLATFORM_CHECK_KEY(e, sdl, name) \
  static_assert(static_cast<int>(Key::e) == SDL_SCANCODE_##sdl, "Key::" #e " is not its scancode");
PLATFORM_INPUT_KEYS(PLATFORM_CHECK_KEY)
#undef PLATFORM_CHECK_KEY
static_assert(kKeyCount == SDL_NUM_SCANCODES);

struct Named {
  Key key;
  std::string_view name;
};

#define PLATFORM_NAMED_KEY(e, sdl, name) Named{Key::e, name},
constexpr Named kNames[] = {PLATFORM_INPUT_KEYS(PLATFORM_NAMED_KEY)};
#undef PLATFORM_NAMED_KEY

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::optional<Key> KeyFromName(std::string_view name) {
  for (const Named& n : kNames)
    if (SameIgnoringCase(n.name, name)) return n.key;
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  for (const Named& n : kNames)
    if (n.key == key) return n.name;
  return {};
}

}  // namespace platform::input
