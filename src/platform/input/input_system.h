#pragma once
// Step 1 of every frame: plays the input script (headless runs) and builds
// the frame's input snapshot. The window's event pump feeds the Input
// (Input::HandleSdlEvent) before the frame starts.
//
//   input::Input input;                 // lives as long as the scene
//   input::InputSystem inputSystem(input);
//   inputSystem.SetScript(input::InputScript::Load(path));  // headless, optional
//   scene.AddSystem(&inputSystem);
//   scene.GetServices().input = &input;
#include <optional>
#include <utility>

#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/scene/scene.h"

namespace platform::input {

class InputSystem : public SceneSystem {
 public:
  explicit InputSystem(Input& input) : input_(input) {}

  // A script that failed to load plays nothing.
  void SetScript(InputScript script) { script_ = std::move(script); }
  const InputScript* Script() const { return script_ ? &*script_ : nullptr; }

  void PollInput(Scene& scene) override;

 private:
  Input& input_;
  std::optional<InputScript> script_;
};

}  // namespace platform::input
