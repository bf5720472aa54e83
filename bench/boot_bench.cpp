// Wall time from nothing to the first frame of the main menu: opening the
// window (an offscreen GL one here, or none headless), the boot loader's
// steps, the first world and the menus. The loader's fade to black is
// designed to take half a second of the clock; the frames that only move it
// on are left out, as is the menu's own fade in, which starts on the frame
// measured. Frames are stepped back to back at the fixed 1/60 s, so no frame
// waits for the clock.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/session.h"
#include "bench_util.h"
#include "game/core/clGameRefs.h"
#include "game/flow/clGameManager.h"
#include "game/flow/clLoader.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace {

bool InMainMenu() {
  const clGameManager* gm = clGameRefs::pGameManager.Get();
  return gm && gm->pPrgCtrl == clGameManager::enPrgCtrl::MainMenu;
}

bool LoaderFading(platform::Scene& scene) {
  const clLoader* loader = scene.FindObjectOfType<clLoader>();
  return loader && loader->pTitleCtrl == clLoader::enTitleCtrl::FadeOut;
}

void Boot(benchmark::State& state, bool gl) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::log::SetStderr(false);
  // One boot per process: the game's managers are process-wide.
  for (auto _ : state) {
    bench::ScratchDir dir("boot");
    app::Options o;
    o.headless = true;
    o.render = gl;
    o.seed = 1;
    o.dataDir = dir.path().string();
    const double start = bench::WallSeconds();
    app::Session session(o);
    const double opened = bench::WallSeconds();
    double fading = 0;
    double slowest = 0;
    int frames = 0;
    for (; frames < 2000 && !InMainMenu(); ++frames) {
      const double t0 = bench::WallSeconds();
      const bool fadingBefore = LoaderFading(session.GetScene());
      session.Step();
      const double took = bench::WallSeconds() - t0;
      // A frame that only moved the fade on; the one that ends it builds
      // the first world, and counts.
      const bool fade = fadingBefore && LoaderFading(session.GetScene());
      if (fade) fading += took;
      if (!fade && took > slowest) slowest = took;
    }
    const double total = bench::WallSeconds() - start;
    if (!InMainMenu()) {
      state.SkipWithError("the main menu never came");
      break;
    }
    bench::Report(state, "boot_ms", total - fading, 1e3);
    state.counters["fade_frames_ms"] = fading * 1e3;
    state.counters["open_ms"] = (opened - start) * 1e3;  // window, GL context, audio, the boot scene
    state.counters["slowest_frame_ms"] = slowest * 1e3;
    state.counters["frames"] = frames;
  }
  platform::log::SetStderr(true);
}

void BM_BootToMainMenuGl(benchmark::State& state) { Boot(state, true); }
void BM_BootToMainMenuHeadless(benchmark::State& state) { Boot(state, false); }

}  // namespace

BENCHMARK(BM_BootToMainMenuGl)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BootToMainMenuHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
