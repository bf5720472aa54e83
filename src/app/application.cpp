#include "app/application.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/anim/animation_system.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_factory.h"
#include "platform/files/data_dir.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/templates/template.h"
#include "platform/window/window.h"

namespace app {
namespace {

std::atomic<bool> gQuit{false};

void OnSignal(int) { gQuit = true; }

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Advances the audio device's clocks once per frame, after everything else.
class AudioClock : public platform::SceneSystem {
 public:
  explicit AudioClock(platform::audio::AudioDevice& device) : device_(device) {}
  void EndFrame(platform::Scene& scene) override { device_.Update(scene.GetTime().unscaledDeltaTime); }

 private:
  platform::audio::AudioDevice& device_;
};

}  // namespace

void RequestQuit() { gQuit = true; }

int Run(const Options& options) {
  gQuit = false;
  if (!options.dataDir.empty()) platform::SetDataDirOverride(options.dataDir);
  if (!platform::EnsureDataDir()) return 1;
  platform::log::SetFile(platform::DataDir() / "emberfall.log");
  platform::log::Info("Emberfall " EMBERFALL_VERSION " starting, data in " + platform::DataDir().string());
  if (options.seed) {
    platform::random().Seed(*options.seed);
    // Keep a seeded run reproducible through the game's clock reseeds.
    platform::random().SetReproducible(true);
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  bool headless = options.headless;
  std::unique_ptr<platform::window::Window> window;
  if (!headless) {
    window = platform::window::Window::Create();
    if (!window) {
      platform::log::Warning("WARNING: no display could be opened; running headless");
      headless = true;
    }
  }
  if (headless && (options.render || !options.screenshot.empty())) {
    // Offscreen GL needs no display at all.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::window::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    window = platform::window::Window::Create(wo);
    if (!window) platform::log::Warning("WARNING: no offscreen GL context; nothing will be drawn");
  }

  auto renderer = platform::render::CreateRenderer(!window, window.get());
  if (!renderer) renderer = platform::render::CreateRenderer(true, nullptr);
  auto audio = platform::audio::CreateAudioDevice(headless);
  platform::input::Input input;
  if (window) {
    glm::ivec2 size = window->Size();
    input.SetScreenSize(size.x, size.y);
  } else {
    input.SetScreenSize(768, 1024);
  }
  platform::input::InputSystem inputSystem(input);
  if (!options.inputScript.empty()) inputSystem.SetScript(platform::input::InputScript::Load(options.inputScript));
  platform::physics::PhysicsWorld physics;
  platform::anim::AnimationSystem animation;
  AudioClock audioClock(*audio);

  {
    platform::Scene scene;
    platform::Services& services = scene.GetServices();
    services.input = &input;
    services.audio = audio.get();
    services.physics = &physics;
    services.renderer = renderer.get();
    scene.AddSystem(&inputSystem);
    scene.AddSystem(&physics);
    scene.AddSystem(&animation);
    scene.AddSystem(renderer.get());
    scene.AddSystem(&audioClock);

    // The first scene: the boot loader builds everything else from here.
    if (platform::templates::Exists("Boot")) scene.Instantiate("Boot");

    int64_t frame = 0;
    double last = platform::RealtimeSinceStartup();
    while (!gQuit) {
      if (options.frames >= 0 && frame >= options.frames) break;
      if (window) {
        window->PollEvents([&](const SDL_Event& e) { input.HandleSdlEvent(e); });
        if (window->CloseRequested()) break;
      }
      float dt = kHeadlessFrame;
      if (!headless) {
        double now = platform::RealtimeSinceStartup();
        dt = static_cast<float>(now - last);
        last = now;
      }
      scene.Frame(dt);
      ++frame;
    }
    if (!options.screenshot.empty()) {
      if (renderer->SaveScreenshot(options.screenshot))
        platform::log::Info("Screenshot written to " + options.screenshot);
    }
    scene.SendApplicationQuit();
    scene.Clear();
    platform::log::Info("Emberfall stopped after " + std::to_string(frame) + " frames");
  }
  platform::log::SetFile({});
  return 0;
}

}  // namespace app
