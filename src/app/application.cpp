#include "app/application.h"

#include <atomic>
#include <csignal>
#include <string>

#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace app {
namespace {

std::atomic<bool> gQuit{false};

void OnSignal(int) { gQuit = true; }

constexpr float kHeadlessFrame = 1.0f / 60.0f;

}  // namespace

void RequestQuit() { gQuit = true; }

int Run(const Options& options) {
  gQuit = false;
  if (!options.dataDir.empty()) platform::SetDataDirOverride(options.dataDir);
  if (!platform::EnsureDataDir()) return 1;
  platform::log::SetFile(platform::DataDir() / "emberfall.log");
  platform::log::Info("Emberfall " EMBERFALL_VERSION " starting, data in " + platform::DataDir().string());
  if (options.seed) platform::random().Seed(*options.seed);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  platform::Scene scene;
  // The first scene: the boot loader builds everything else from here.
  if (platform::templates::Exists("Boot")) scene.Instantiate("Boot");

  int64_t frame = 0;
  double last = platform::RealtimeSinceStartup();
  while (!gQuit) {
    if (options.frames >= 0 && frame >= options.frames) break;
    float dt = kHeadlessFrame;
    if (!options.headless) {
      double now = platform::RealtimeSinceStartup();
      dt = static_cast<float>(now - last);
      last = now;
    }
    scene.Frame(dt);
    ++frame;
  }
  scene.SendApplicationQuit();
  scene.Clear();
  platform::log::Info("Emberfall stopped after " + std::to_string(frame) + " frames");
  platform::log::SetFile({});
  return 0;
}

}  // namespace app
