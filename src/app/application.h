#pragma once
// Runs the game: sets up the data folder, the log and the engine's
// services, builds the first scene and drives frames until asked to stop.
#include "app/command_line.h"

namespace app {

// Returns the process exit code.
int Run(const Options& options);

}  // namespace app
