// The game's CPU cost per frame while the bot plays, headless (null
// renderer, no sound device), against the 16.7 ms budget of a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "app/session.h"
#include "platform/log/log.h"

namespace {

constexpr double kBudgetSeconds = 1.0 / 60.0;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_BotPlayingFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("ef_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::log::SetStderr(false);
  app::Options o;
  o.headless = true;
  o.seed = 1;
  o.autoplay = 1000;
  o.dataDir = dir.string();
  {
    app::Session session(o);
    // Boot, the main menu and the first seconds of the level.
    for (int i = 0; i < 900; ++i) session.Step();
    const double start = CpuSeconds();
    for (auto _ : state) session.Step();
    const double perFrame = (CpuSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["cpu_us_per_frame"] = perFrame * 1e6;
    state.counters["budget_ratio"] = perFrame / kBudgetSeconds;
  }
  platform::log::SetStderr(true);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BotPlayingFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
