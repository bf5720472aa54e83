#pragma once
// One running game: the window (when there is one), the engine's services
// and the scene booted from "Boot". The executable drives it frame by
// frame; benchmarks and tests can do the same in-process.
#include <memory>

#include "app/command_line.h"

namespace platform {
class Scene;
}
namespace platform::window {
class Window;
}

namespace app {

class AutoplayBot;

class Session {
 public:
  // Sets up the data folder and log, opens what the options ask for and
  // boots. Ok() is false when the data folder cannot be used or another
  // copy of the game has it (one line on stderr), when the input script
  // asked for cannot be loaded, or when what the game boots from is missing
  // (logged).
  explicit Session(const Options& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool Ok() const;
  // One frame; false once the window was closed or the bot has finished.
  bool Step();
  int64_t Frames() const;
  // 0; the bot's failure code; else 1 when progress could not be saved or a
  // screenshot asked for was not written (each said on stderr).
  int ExitCode() const;
  // Writes the last frame drawn, when a screenshot was asked for; false
  // (and a line on stderr) when it could not be written.
  bool SaveScreenshot();
  platform::Scene& GetScene();
  AutoplayBot* Bot();
  // The window, or none in a headless run without pictures.
  platform::window::Window* GetWindow();

  // Losing the window's focus pauses the game (no frames are stepped and
  // the sound holds); getting it back resumes. The window calls this.
  void SetFocused(bool focused);
  bool Paused() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
