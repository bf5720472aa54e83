#pragma once
// What the benchmarks share: the 60 Hz budget their figures are set
// against, process CPU time, a scratch data folder per run, and the
// callgrind switch around the measured part.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

// Under callgrind (--collect-atstart=no) only the measured part counts, so
// the instruction total divided by the iterations is a figure that load on
// the machine cannot move.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define EF_PROFILE_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define EF_PROFILE_TOGGLE()
#endif

namespace bench {

inline constexpr double kBudgetSeconds = 1.0 / 60.0;

inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Peak resident memory of this process so far, in MiB.
inline double PeakRssMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

// The figure of a benchmark and its share of one frame's budget.
inline void Report(benchmark::State& state, const char* name, double seconds, double scale = 1e6) {
  state.counters[name] = seconds * scale;
  state.counters["budget_ratio"] = seconds / kBudgetSeconds;
}

// An empty folder of its own, gone again when the run ends.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() / ("ef_bench_" + tag + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
