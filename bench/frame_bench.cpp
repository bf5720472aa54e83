// The game's CPU cost per frame while the bot plays, headless (null
// renderer, no sound device), against the 16.7 ms budget of a 60 Hz frame.
// The measured frames include the level changes the bot plays through.
#include <benchmark/benchmark.h>

#include "app/session.h"
#include "bench_util.h"
#include "platform/log/log.h"

namespace {

void BM_BotPlayingFrame(benchmark::State& state) {
  bench::ScratchDir dir("frame");
  platform::log::SetStderr(false);
  app::Options o;
  o.headless = true;
  o.seed = 1;
  o.autoplay = 1000;
  o.dataDir = dir.path().string();
  {
    app::Session session(o);
    // Boot, the main menu and the first seconds of the level.
    for (int i = 0; i < 900; ++i) session.Step();
    const double start = bench::CpuSeconds();
    EF_PROFILE_TOGGLE();
    for (auto _ : state) session.Step();
    EF_PROFILE_TOGGLE();
    bench::Report(state, "cpu_us_per_frame", (bench::CpuSeconds() - start) / static_cast<double>(state.iterations()));
    state.counters["peak_rss_mib"] = bench::PeakRssMiB();
  }
  platform::log::SetStderr(true);
}
BENCHMARK(BM_BotPlayingFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
