/*
 * Queues the script's events for this frame before NewFrame builds the snapshot from them.
 */
#include "platform/input/input_system.h"

namespace platform::input {

void InputSystem::PollInput(Scene& scene) {
  const Time& time = scene.GetTime();
  if (script_) script_->Play(input_, time.frameCount);
  input_.NewFrame(time.unscaledDeltaTime);
}

}  // namespace platform::input
