// One profile save as the game makes it after every change of the economy:
// the record encoded, written to a temp file, flushed to disk, the old file
// kept as the backup, renamed over, the folder synced. Wall time, against
// the 16.7 ms budget of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "bench_util.h"
#include "game/persistence/clProfileManager.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace {

void BM_ProfileSave(benchmark::State& state) {
  bench::ScratchDir dir("save");
  platform::SetDataDirOverride(dir.path());
  platform::log::SetStderr(false);
  {
    platform::Scene scene;
    auto* profile = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
    scene.Frame(1.0f / 60);
    double total = 0;
    bool ok = true;
    for (auto _ : state) {
      const double t0 = bench::WallSeconds();
      ok = profile->mSaveData() && ok;
      total += bench::WallSeconds() - t0;
    }
    if (!ok) state.SkipWithError("a save failed");
    bench::Report(state, "save_ms", total / static_cast<double>(state.iterations()), 1e3);
  }
  platform::log::SetStderr(true);
  platform::SetDataDirOverride({});
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
