#include "app/session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "app/autoplay_bot.h"
#include "app/desktop_controls.h"
#include "app/letterbox.h"
#include "app/location_switch.h"
#include "app/save_failure_notice.h"
#include "game/flow/clLoader.h"
#include "platform/anim/animation_system.h"
#include "platform/nav/nav_system.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_factory.h"
#include "platform/files/data_dir.h"
#include "platform/files/folder_lock.h"
#include "platform/files/temp_file.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_gamepads.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/window/window.h"
#include "platform/window/window_settings.h"
#include "game/services/clNewsManager.h"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kLockFileName = "emberfall.lock";

// Advances the audio device's clocks once per frame, after everything else.
class AudioClock : public platform::SceneSystem {
 public:
  explicit AudioClock(platform::audio::AudioDevice& device) : device_(device) {}
  void EndFrame(platform::Scene& scene) override { device_.Update(scene.GetTime().unscaledDeltaTime); }

 private:
  platform::audio::AudioDevice& device_;
};

constexpr int kFallbackLevels = 3;

// Either an X11 or a Wayland name is enough; a variable that is set but empty counts as unset.
bool DisplayNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// Where no window can be opened the bot plays a few levels headless and
// leaves a screenshot of each, so that a run still shows the game.
void FallBackToBot(Options& o) {
  std::printf("No display could be opened: the bot plays %d level(s) headless instead.\n",
              o.autoplay > 0 ? o.autoplay : kFallbackLevels);
  // Flushed at once, or the notice could sit in the buffer for the whole run when stdout is a
  // pipe.
  std::fflush(stdout);
  if (o.autoplay <= 0) o.autoplay = kFallbackLevels;
  o.screenshotEachLevel = true;
  o.render = true;
}

std::filesystem::path WindowSettingsFile() { return platform::DataDir() / platform::window::kWindowSettingsFile; }

// The desktop window opens where and as it was left.
platform::window::WindowOptions RememberedWindow() {
  platform::window::WindowOptions wo;
  wo.placement = platform::window::LoadWindowPlacement(WindowSettingsFile());
  return wo;
}

// The desktop shows it in the title bar and the task switcher, also for a
// game run from its build folder, where no desktop entry names its icon.
void ShowOwnIcon(platform::window::Window& window) {
  const platform::render::Image icon =
      platform::render::LoadImage(platform::ResourceRoot() / "Sprites/Window/AppIcon.png", 256);
  if (!icon.Empty()) window.SetIcon(icon.rgba, {icon.width, icon.height});
}

std::unique_ptr<platform::window::Window> OpenWindow(Options& o, bool& headless) {
  std::unique_ptr<platform::window::Window> window;
  bool fellBack = false;
  if (!headless) {
    // The offscreen and dummy video drivers need no display.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool needsDisplay = !driver || (std::string(driver) != "offscreen" && std::string(driver) != "dummy");
    if (!o.noWindow && (DisplayNamed() || !needsDisplay)) window = platform::window::Window::Create(RememberedWindow());
    // SDL falls back to drivers nobody can see; unless asked for, that is no window.
    if (window && needsDisplay) {
      const std::string used = window->VideoDriver();
      if (used == "offscreen" || used == "dummy") window.reset();
    }
    if (window) ShowOwnIcon(*window);
    if (!window) {
      headless = true;
      fellBack = true;
      FallBackToBot(o);
    }
  }
  if (headless && (o.render || !o.screenshot.empty())) {
    // Offscreen GL needs no display at all.
    setenv("SDL_VIDEODRIVER", "offscreen", fellBack ? 1 : 0);
    platform::window::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    window = platform::window::Window::Create(wo);
    if (!window) platform::log::Warning("no offscreen GL context; nothing will be drawn");
  }
  return window;
}

}  // namespace

struct Session::Impl {
  Options options;
  bool ok = false;
  bool headless = true;
  // Held for the session's life: one copy of the game per data folder.
  platform::FolderLock lock;
  // Declared in the order they must be made; destroyed in reverse.
  std::unique_ptr<platform::window::Window> window;
  std::unique_ptr<platform::render::Renderer> renderer;
  std::unique_ptr<platform::audio::AudioDevice> audio;
  platform::input::Input input;
  std::unique_ptr<platform::input::InputSystem> inputSystem;
  platform::physics::PhysicsWorld physics;
  platform::anim::AnimationSystem animation;
  platform::nav::NavSystem navigation;
  std::unique_ptr<AudioClock> audioClock;
  std::unique_ptr<AutoplayBot> bot;
  std::unique_ptr<DesktopControls> controls;
  std::unique_ptr<platform::input::SdlGamepads> gamepads;
  std::unique_ptr<LocationSwitch> locationSwitch;
  SaveFailureNotice saveNotice;
  std::unique_ptr<platform::Scene> scene;
  int64_t frames = 0;
  double last = 0;
  bool paused = false;
  int screenshotsTaken = 0;
  bool screenshotFailed = false;
};

Session::Session(const Options& options) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.options = options;
  if (!options.dataDir.empty()) platform::SetDataDirOverride(options.dataDir);
  if (!platform::EnsureDataDir()) return;
  const std::filesystem::path dataDir = platform::DataDir();
  // Before anything in the folder is opened: two copies would overwrite
  // each other's saves.
  s.lock = platform::FolderLock::Acquire(dataDir / kLockFileName);
  if (s.lock.GetState() == platform::FolderLock::State::InUse) {
    std::fprintf(stderr, "emberfall: the data folder %s is in use by another copy of the game\n", dataDir.c_str());
    return;
  }
  platform::log::SetFile(dataDir / "emberfall.log");
  platform::log::Info("Emberfall " EMBERFALL_VERSION " starting, data in " + dataDir.string());
  if (s.lock.GetState() == platform::FolderLock::State::Held) {
    // Nobody else saves here: temp files still about are from a killed run.
    platform::RemoveLeftoverTemps(dataDir);
  } else {
    platform::log::Warning("the data folder is not locked: " + s.lock.Problem());
  }
  platform::input::InputScript script;
  if (!options.inputScript.empty()) {
    script = platform::input::InputScript::Load(options.inputScript);
    if (!script.Ok()) return;  // a scripted run without its script proves nothing
  }
  if (options.seed) {
    platform::random().Seed(*options.seed);
    // Keep a seeded run reproducible through the game's clock reseeds.
    platform::random().SetReproducible(true);
  }

  {
    // The newsfeed exists only where an address is given.
    std::string newsfeed = options.newsfeedUrl;
    if (const char* env = std::getenv("EMBERFALL_NEWSFEED_URL"); newsfeed.empty() && env) newsfeed = env;
    clNewsManager::mConfigure(newsfeed);
  }
  // Without them the first scene would wait for ever.
  if (!clLoader::mCheckResources()) return;
  s.headless = options.headless;
  s.window = OpenWindow(s.options, s.headless);
  s.renderer = platform::render::CreateRenderer(!s.window, s.window.get());
  if (!s.renderer) s.renderer = platform::render::CreateRenderer(true, nullptr);
  s.audio = platform::audio::CreateAudioDevice(s.headless);
  if (s.window) {
    glm::ivec2 size = s.window->Size();
    s.input.SetScreenSize(size.x, size.y);
  } else {
    s.input.SetScreenSize(768, 1024);
  }
  s.inputSystem = std::make_unique<platform::input::InputSystem>(s.input);
  if (!options.inputScript.empty()) s.inputSystem->SetScript(std::move(script));
  s.audioClock = std::make_unique<AudioClock>(*s.audio);

  s.scene = std::make_unique<platform::Scene>();
  platform::Scene& scene = *s.scene;
  platform::Services& services = scene.GetServices();
  services.input = &s.input;
  services.audio = s.audio.get();
  services.physics = &s.physics;
  services.renderer = s.renderer.get();
  // The bot touches the screen before the frame's input snapshot is taken.
  if (s.options.autoplay > 0) {
    s.bot = std::make_unique<AutoplayBot>(s.input, s.options.autoplay);
    scene.AddSystem(s.bot.get());
  } else if (!s.headless && s.window) {
    // A person at a keyboard or a pad: keys become touches the same way.
    s.controls = std::make_unique<DesktopControls>(s.input);
    platform::window::Window* w = s.window.get();
    s.controls->onToggleFullscreen = [w] { w->ToggleFullscreen(); };
    scene.AddSystem(s.controls.get());
    s.gamepads = std::make_unique<platform::input::SdlGamepads>(s.input);
  } else if (!options.inputScript.empty()) {
    // A script's keys and pad play as a person's would.
    s.controls = std::make_unique<DesktopControls>(s.input);
    scene.AddSystem(s.controls.get());
  }
  if (!s.headless && s.window) s.window->onFocusChanged = [this](bool focused) { SetFocused(focused); };
  if (s.window) {
    ApplyLetterbox(*s.window, *s.renderer, s.input);
    s.window->onResize = [&s](glm::ivec2) { ApplyLetterbox(*s.window, *s.renderer, s.input); };
  }
  scene.AddSystem(s.inputSystem.get());
  scene.AddSystem(&s.physics);
  // Agents walk before the animators see where they went.
  scene.AddSystem(&s.navigation);
  scene.AddSystem(&s.animation);
  scene.AddSystem(s.renderer.get());
  scene.AddSystem(s.audioClock.get());
  scene.AddSystem(&s.saveNotice);
  if (auto location = LocationFromName(s.options.location)) {
    s.locationSwitch = std::make_unique<LocationSwitch>(*location);
    scene.AddSystem(s.locationSwitch.get());
  }

  // The first scene: the boot loader builds everything else from here.
  scene.Instantiate(clLoader::cBOOT_PATH);
  s.last = platform::RealtimeSinceStartup();
  s.ok = true;
}

Session::~Session() {
  Impl& s = *impl_;
  if (s.window && !s.headless) platform::window::SaveWindowPlacement(WindowSettingsFile(), s.window->Placement());
  if (s.scene) {
    s.scene->SendApplicationQuit();
    s.scene->Clear();
    platform::log::Info("Emberfall stopped after " + std::to_string(s.frames) + " frames");
    s.scene.reset();
  }
  platform::log::SetFile({});
}

bool Session::Ok() const { return impl_->ok; }
int64_t Session::Frames() const { return impl_->frames; }
platform::Scene& Session::GetScene() { return *impl_->scene; }
AutoplayBot* Session::Bot() { return impl_->bot.get(); }
platform::window::Window* Session::GetWindow() { return impl_->window.get(); }
int Session::ExitCode() const {
  const Impl& s = *impl_;
  if (s.bot && s.bot->ExitCode() != 0) return s.bot->ExitCode();
  return s.saveNotice.Failed() || s.screenshotFailed ? 1 : 0;
}

bool Session::Paused() const { return impl_->paused; }

void Session::SetFocused(bool focused) {
  Impl& s = *impl_;
  // A repeated notice changes nothing; without this check a second "focused" would move s.last and
  // lose frame time.
  if (s.paused == !focused) return;
  s.paused = !focused;
  if (s.paused) {
    s.audio->PauseAll();
  } else {
    s.audio->ResumeAll();
    // The time spent away is not game time.
    s.last = platform::RealtimeSinceStartup();
  }
  s.scene->SendApplicationPause(s.paused);
  platform::log::Info(s.paused ? "Focus lost: paused" : "Focus back: resumed");
}

bool Session::Step() {
  Impl& s = *impl_;
  if (s.window) {
    s.window->PollEvents([&](const SDL_Event& e) {
      s.input.HandleSdlEvent(e);
      if (s.gamepads) s.gamepads->HandleSdlEvent(e);
    });
    if (s.window->CloseRequested()) return false;
  }
  if (s.paused) {
    // Nothing moves while the window is in the background.
    if (!s.headless) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
  }
  float dt = kHeadlessFrame;
  if (!s.headless) {
    // Without vsync nothing else holds the loop to the rate the game asked for.
    if (s.window && !s.window->Vsync()) {
      const double wait = platform::SecondsBeforeNextFrame(s.last, platform::RealtimeSinceStartup(),
                                                           s.scene->GetTime().targetFrameRate);
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    double now = platform::RealtimeSinceStartup();
    dt = static_cast<float>(now - s.last);
    s.last = now;
  }
  s.scene->Frame(dt);
  ++s.frames;
  if (s.options.screenshotEachLevel && s.bot && s.bot->LevelsEnded() > s.screenshotsTaken) {
    s.screenshotsTaken = s.bot->LevelsEnded();
    const std::filesystem::path dir = platform::DataDir() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / ("level-" + std::to_string(s.screenshotsTaken) + ".png");
    if (s.renderer->SaveScreenshot(file)) {
      std::printf("screenshot of level %d: %s\n", s.screenshotsTaken, file.string().c_str());
      std::fflush(stdout);
    } else {
      s.screenshotFailed = true;
      std::fprintf(stderr, "emberfall: screenshot of level %d not written to %s\n", s.screenshotsTaken,
                   file.c_str());
    }
  }
  return !(s.bot && s.bot->Done());
}

bool Session::SaveScreenshot() {
  const std::string& path = impl_->options.screenshot;
  if (path.empty()) return true;
  platform::log::FirstError error;
  if (impl_->renderer->SaveScreenshot(path)) {
    platform::log::Info("Screenshot written to " + path);
    return true;
  }
  impl_->screenshotFailed = true;
  std::fprintf(stderr, "emberfall: screenshot not written to %s: %s\n", path.c_str(), error.Reason().c_str());
  return false;
}

}  // namespace app
