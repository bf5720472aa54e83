// SDL's events in the input's terms: window coordinates (y down) become
// pixels from the bottom, normalised finger positions become pixels, both
// counted from the corner of the game's area.
#include <SDL.h>

#include "platform/input/input.h"

namespace platform::input {
namespace {

int FromSdlButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return static_cast<int>(MouseButton::Left);
    case SDL_BUTTON_RIGHT: return static_cast<int>(MouseButton::Right);
    case SDL_BUTTON_MIDDLE: return static_cast<int>(MouseButton::Middle);
    case SDL_BUTTON_X1: return static_cast<int>(MouseButton::X1);
    case SDL_BUTTON_X2: return static_cast<int>(MouseButton::X2);
    default: return -1;
  }
}

TouchAction FromFingerEvent(Uint32 type) {
  switch (type) {
    case SDL_FINGERDOWN: return TouchAction::Press;
    case SDL_FINGERUP: return TouchAction::Release;
    default: return TouchAction::Move;
  }
}

}  // namespace

void Input::HandleSdlEvent(const SDL_Event& e) {
  const glm::vec2 corner(Area());
  // Mouse rows count from the top, 0 … height-1.
  auto mouse = [this, corner](int x, int y) {
    return glm::vec2(static_cast<float>(x), static_cast<float>(height_ - 1 - y)) - corner;
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // Mouse events SDL makes up from touches move the mouse, never finger 0.
      MouseMoved(mouse(e.motion.x, e.motion.y), e.motion.which != SDL_TOUCH_MOUSEID);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = FromSdlButton(e.button.button);
      if (button < 0) break;
      MouseButtonChanged(button, e.type == SDL_MOUSEBUTTONDOWN, mouse(e.button.x, e.button.y),
                         e.button.which != SDL_TOUCH_MOUSEID);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touches SDL makes up from the mouse: the mouse already drives finger 0.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const glm::vec2 pixels = glm::vec2(e.tfinger.x * static_cast<float>(width_),
                                         (1.0f - e.tfinger.y) * static_cast<float>(height_)) -
                               corner;
      FingerEvent(e.tfinger.touchId, e.tfinger.fingerId, FromFingerEvent(e.type), pixels);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      keys_.Queue(static_cast<int>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        SetScreenSize(e.window.data1, e.window.data2);
      break;
    default:
      break;
  }
}

}  // namespace platform::input
