// Frame cost of the renderer at the game's portrait 768x1024 on the
// offscreen driver, against the 16.7 ms budget of a 60 fps frame: the
// busiest level of the game while the bot plays it, and a synthetic field
// of 1,000 lit meshes and 500 sprites.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "app/session.h"
#include "bench_util.h"
#include "game/flow/clEngine.h"
#include "game/persistence/clProfileFile.h"
#include "game/persistence/clProfileManagerDefs.h"
#include "platform/files/file_io.h"
#include "platform/log/log.h"
#include "platform/templates/template.h"

#include "platform/render/camera.h"
#include "platform/render/frame_plan.h"
#include "platform/render/particle_look.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

void BuildScene(Scene& scene) {
  auto& camObj = scene.CreateObject("MainCamera");
  camObj.GetTransform().SetPosition({0, 18, -30});
  camObj.GetTransform().SetEulerAngles({30, 0, 0});
  camObj.AddComponent<Camera>()->farClipPlane = 200;
  scene.CreateObject("Sun").AddComponent<Light>()->GetTransform().SetEulerAngles({50, -30, 0});

  render::MaterialPtr materials[4];
  const glm::vec4 colours[4] = {{0.4f, 0.7f, 0.3f, 1}, {0.6f, 0.4f, 0.2f, 1}, {0.7f, 0.7f, 0.7f, 1}, {0.3f, 0.4f, 0.8f, 1}};
  for (int i = 0; i < 4; ++i) materials[i] = std::make_shared<render::Material>(colours[i]);
  const char* meshes[4] = {"Cube", "Sphere", "Cylinder", "Capsule"};
  // A 40 x 25 field of trees, crates and posts in front of the camera.
  for (int i = 0; i < 1000; ++i) {
    auto& o = scene.CreateObject("Prop");
    o.GetTransform().SetPosition({(i % 40 - 19.5f) * 1.2f, 0, (i / 40) * 1.6f - 10});
    o.GetTransform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = render::LoadMesh(meshes[i % 4]);
    r->SetSharedMaterial(materials[(i / 4) % 4]);
  }

  // Sprites on the menu camera: icons and counters over the view.
  auto& menuObj = scene.CreateObject("MenuCamera");
  menuObj.GetTransform().SetPosition({0, 0, -100});
  auto* menu = menuObj.AddComponent<Camera>();
  menu->orthographic = true;
  menu->orthographicSize = 5;
  menu->depth = 1;
  menu->clearFlags = CameraClear::DepthOnly;
  menu->cullingMask = 1u << 5;
  auto atlas = std::make_shared<render::Texture>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) atlas->SetPixel(x, y, {x / 63.0f, y / 63.0f, 0.5f, (x + y) % 16 < 12 ? 1.0f : 0.0f});
  auto sprite = render::MakeSprite(atlas, 128);
  for (int i = 0; i < 500; ++i) {
    auto& o = scene.CreateObject("Icon");
    o.SetLayer(5);
    o.GetTransform().SetPosition({(i % 20 - 9.5f) * 0.38f, (i / 20 - 12) * 0.38f, static_cast<float>(i % 7)});
    auto* sr = o.AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->color = {1, 1, 1, 0.8f};
    sr->sortingOrder = i % 3;
  }
}

void RenderFrame(benchmark::State& state, bool null, render::Quality quality = render::Quality::High) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<window::Window> window;
  if (!null) {
    window::WindowOptions o;
    o.vsync = false;
    window = window::Window::Create(o);
    if (!window) {
      state.SkipWithError("no offscreen GL context");
      return;
    }
  }
  auto renderer = render::CreateRenderer(null, window.get());
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  renderer->SetQuality(quality);
  auto scene = std::make_unique<Scene>();
  scene->GetServices().renderer = renderer.get();
  scene->AddSystem(renderer.get());
  BuildScene(*scene);
  for (int i = 0; i < 5; ++i) scene->Frame(1.0f / 60);  // uploads and warm-up

  double totalMs = 0;
  const double cpu0 = bench::CpuSeconds();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    scene->Frame(1.0f / 60);
    if (!null) glFinish();  // count the rasterising, not just the queueing
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  const double frameMs = totalMs / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameMs;
  // Every thread's, the driver's rasterisers too: what load on the machine moves least.
  state.counters["all_threads_cpu_ms"] = (bench::CpuSeconds() - cpu0) * 1e3 / static_cast<double>(state.iterations());
  state.counters["budget_ratio"] = frameMs / kBudgetMs;
  state.counters["draw_calls"] = renderer->Stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer->Stats().triangles);
  scene.reset();
  renderer.reset();
}

void BM_RenderFrameGl(benchmark::State& state) { RenderFrame(state, false); }
// The same at Low quality: no shadows.
void BM_RenderFrameGlLow(benchmark::State& state) { RenderFrame(state, false, render::Quality::Low); }

// The renderer's own CPU work per frame: finding, culling and ordering
// what both cameras draw (the rest of a GL frame is the driver's).
void BM_FramePlan(benchmark::State& state) {
  Scene scene;
  BuildScene(scene);
  render::ParticleLooks looks;
  size_t items = 0;
  for (auto _ : state) {
    const render::ScenePlan plan = render::CollectScene(scene);
    for (Camera* cam : render::CamerasInDrawOrder(scene)) {
      const render::CameraPlan p = render::PlanCamera(plan, *cam, looks);
      items = p.opaque.size() + p.transparent.size();
      benchmark::DoNotOptimize(items);
    }
  }
}
void BM_RenderFrameNull(benchmark::State& state) { RenderFrame(state, true); }

// The level map with the most objects, once built.
int BusiestLevel(size_t& objects) {
  int best = -1;
  objects = 0;
  for (int i = 0; i < 100; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "Levels/Level_%02d", i);
    if (!templates::Exists(path)) break;
    Scene scene;
    const size_t before = scene.ObjectCount();
    if (!scene.Instantiate(path)) continue;
    if (scene.ObjectCount() - before > objects) {
      objects = scene.ObjectCount() - before;
      best = i;
    }
  }
  return best;
}

// The whole game, drawn through GL while the bot plays the busiest level:
// a profile at that level is in place before the game boots.
void BusiestLevelFrame(benchmark::State& state, render::Quality quality) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  size_t objects = 0;
  const int level = BusiestLevel(objects);
  if (level < 0) {
    state.SkipWithError("no level maps");
    return;
  }
  bench::ScratchDir dir("render");
  clProfileManagerDefs::clData profile = clProfileManagerDefs::mNewData(0);
  profile.pTutorial = false;
  profile.pScore.pLevel = level;
  platform::WriteFileAtomic(dir.path() / clProfileManagerDefs::cDATA_FILENAME, EncodeProfileData(profile));
  log::SetStderr(false);
  app::Options o;
  o.headless = true;
  o.render = true;
  o.seed = 1;
  o.autoplay = 1;
  o.dataDir = dir.path().string();
  {
    app::Session session(o);
    for (int i = 0; i < 3000 && !clEngine::gameIsLive; ++i) session.Step();
    session.GetScene().GetServices().renderer->SetQuality(quality);
    for (int i = 0; i < 120; ++i) session.Step();  // into the level, past the first uploads
    double totalMs = 0;
    const double cpu0 = bench::CpuSeconds();
    EF_PROFILE_TOGGLE();
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      session.Step();
      glFinish();  // count the rasterising, not just the queueing
      totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    EF_PROFILE_TOGGLE();
    const double frameMs = totalMs / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["all_threads_cpu_ms"] =
        (bench::CpuSeconds() - cpu0) * 1e3 / static_cast<double>(state.iterations());
    state.counters["budget_ratio"] = frameMs / kBudgetMs;
    state.counters["level"] = level;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["draw_calls"] = session.GetScene().GetServices().renderer->Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(session.GetScene().GetServices().renderer->Stats().triangles);
    if (!clEngine::gameIsLive) state.SkipWithError("the level was not being played the whole time");
  }
  log::SetStderr(true);
}

void BM_BusiestLevelFrameGl(benchmark::State& state) { BusiestLevelFrame(state, render::Quality::High); }
void BM_BusiestLevelFrameGlLow(benchmark::State& state) { BusiestLevelFrame(state, render::Quality::Low); }

}  // namespace

BENCHMARK(BM_BusiestLevelFrameGlLow)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_BusiestLevelFrameGl)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_RenderFrameGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderFrameGlLow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FramePlan)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
