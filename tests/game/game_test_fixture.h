#pragma once
// The one fixture of the game tests: a fresh scene with a data folder of
// its own, a clock fixed at profile_test::kCreationTicks and an input, and
// everything the game keeps for the whole process back at its start value
// before the scene is built and again after it is gone.
#include <gtest/gtest.h>

#include "game/persistence/profile_test_util.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace game_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Every value the game keeps between scenes, at its start: the registry,
// the run flags and run record, the managers' instances, the screens'
// class-wide state and the menu hooks. (The data folder is put back by
// whoever points it elsewhere: ProfileFolder, flow_test::Resources.)
void ResetProcessState();

// Resets when made and again when gone: as a first member it does so
// before anything else is built and after everything else is destroyed.
struct ProcessStateReset {
  ProcessStateReset() { ResetProcessState(); }
  ~ProcessStateReset() { ResetProcessState(); }
  ProcessStateReset(const ProcessStateReset&) = delete;
  ProcessStateReset& operator=(const ProcessStateReset&) = delete;
};

class GameScene : public ::testing::Test {
 protected:
  GameScene() {
    folder.FixClock(scene);
    scene.GetServices().input = &input;
    scene.AddSystem(&inputSystem);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }

  ProcessStateReset reset;
  profile_test::ProfileFolder folder;
  platform::input::Input input;
  platform::input::InputSystem inputSystem{input};
  platform::Scene scene;
};

}  // namespace game_test
