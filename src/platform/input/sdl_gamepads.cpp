/*
 * Turns SDL controller events into calls on an Input, which is held by reference and must stay
 * alive while events are handled. The constructor opens the pads already plugged in; from then on
 * HandleSdlEvent opens, closes and reads them. open_ holds one entry per opened controller, keyed
 * by SDL's instance id, and that same id names the pad in the Inject calls.
 */
#include "platform/input/sdl_gamepads.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "platform/input/input.h"
#include "platform/log/log.h"

namespace platform::input {
namespace {

// SDL's axes run to ±32767 (-32768 at one end) and its stick rows grow
// downwards.
float AxisValue(Uint8 axis, Sint16 raw) {
  // -32768 / 32767 falls just below -1, hence the clamp. A stick pushed fully up gives raw -32767
  // and leaves here as +1.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -v : v;
}

}  // namespace

void SdlGamepads::Close::operator()(_SDL_GameController* c) const { SDL_GameControllerClose(c); }

SdlGamepads::SdlGamepads(Input& input) : input_(input) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::Warning(std::string("no gamepads: ") + SDL_GetError());
    return;
  }
  started_ = true;
  // SDL also announces these as added; opening one twice is avoided there.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenDevice(i);
}

SdlGamepads::~SdlGamepads() {
  // Controllers have to be closed while the subsystem still runs; left to the member's own
  // destructor, they would be closed after the quit.
  open_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::OpenDevice(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // Device indices shift as pads come and go, while an instance id stays with one connection, so
  // the id is what gets stored and compared.
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (std::any_of(open_.begin(), open_.end(), [instance](const Open& o) { return o.instance == instance; })) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    log::Warning(std::string("a gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(c);
  log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
  open_.push_back(Open{instance, std::unique_ptr<_SDL_GameController, Close>(c)});
  input_.InjectPadConnected(instance, true);
}

void SdlGamepads::CloseInstance(int32_t instance) {
  auto it = std::find_if(open_.begin(), open_.end(), [instance](const Open& o) { return o.instance == instance; });
  if (it == open_.end()) return;
  open_.erase(it);
  input_.InjectPadConnected(instance, false);
  log::Info("Gamepad disconnected");
}

void SdlGamepads::HandleSdlEvent(const SDL_Event& e) {
  if (!started_) return;
  switch (e.type) {
    // Here `which` is a device index; in the removed, button and axis events it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: OpenDevice(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseInstance(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // An index at or past kPadButtonCount is dropped before the cast to PadButton.
      if (e.cbutton.button < kPadButtonCount)
        input_.InjectPadButton(e.cbutton.which, static_cast<PadButton>(e.cbutton.button),
                               e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis < kPadAxisCount)
        input_.InjectPadAxis(e.caxis.which, static_cast<PadAxis>(e.caxis.axis), AxisValue(e.caxis.axis, e.caxis.value));
      break;
    default: break;
  }
}

}  // namespace platform::input
