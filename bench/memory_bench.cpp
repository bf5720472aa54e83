// Peak resident memory (ru_maxrss) of the game while the bot plays three
// levels: headless (null renderer, no sound device) and with the GL
// renderer on an offscreen window (as windowed, with fixed-step frames),
// each a run of the game's executable of its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <spawn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_util.h"

namespace {

constexpr int kLevels = 3;

// The game's own executable, built beside the benchmarks.
std::filesystem::path GameBinary() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "emberfall";
}

void PeakRss(benchmark::State& state, bool gl, double targetMiB) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string game = GameBinary().string();
  for (auto _ : state) {
    bench::ScratchDir dir(gl ? "rss_gl" : "rss");
    std::vector<std::string> args = {game, "--headless", "--autoplay", std::to_string(kLevels), "--seed", "1",
                                     "--data-dir", dir.path().string()};
    if (gl) args.push_back("--render");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, game.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(("could not play " + std::to_string(kLevels) + " levels with " + game).c_str());
      break;
    }
    const double mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    state.counters["peak_rss_mib"] = mib;
    state.counters["target_ratio"] = mib / targetMiB;
  }
}

void BM_PeakRssHeadless(benchmark::State& state) { PeakRss(state, false, 40); }
void BM_PeakRssGl(benchmark::State& state) { PeakRss(state, true, 150); }

}  // namespace

BENCHMARK(BM_PeakRssHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakRssGl)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
