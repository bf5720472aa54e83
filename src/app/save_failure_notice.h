#pragma once
// Progress that cannot be saved is never a secret: at the first failed
// profile save the reason goes to stderr in one line, and once the menus
// are up the player is told in one popup. The run's exit code then says so.
#include <string>
#include <string_view>

#include "platform/scene/scene.h"

namespace app {

// The reason of a failed save in one word, for the player: "read-only",
// "full", "denied", "missing", "blocked" or "error".
std::string_view SaveProblemWord(int err);

// "progress cannot be saved\n(read-only)"
std::string SaveFailureMessage(int err);

class SaveFailureNotice : public platform::SceneSystem {
 public:
  void EndFrame(platform::Scene& scene) override;

  // A save has failed in this run.
  bool Failed() const { return failed_; }
  bool Shown() const { return shown_; }

 private:
  bool failed_ = false;
  bool shown_ = false;
  int error_ = 0;
};

}  // namespace app
