// The CPU cost per frame while the bot plays a crowded level: the first
// map, widened to 100 x 100 and holding 1,000 trees and 50 build sites (all
// 50 must stand for the win, so the level lasts the whole measurement),
// headless, against the 16.7 ms budget of a 60 Hz frame. The scanner's
// nearest search goes through the physics broadphase, so this should cost
// about what an ordinary level does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay_bot.h"
#include "app/session.h"
#include "bench_util.h"
#include "game/flow/clEngine.h"
#include "game/interactables/clInteractableBuild.h"
#include "game/interactables/clInteractableHarvest.h"
#include "platform/log/log.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kTrees = 1000;
constexpr int kSites = 50;
constexpr float kSpacing = 3.0f;
constexpr int kColumns = 33;

// Level_00 with the crowd in place of its own trees and site.
json StressLevel(const fs::path& original) {
  std::ifstream in(original);
  json level = json::parse(in);
  json trees = json::array();
  json sites = json::array();
  json targets = json::array();
  for (int cell = 0; static_cast<int>(trees.size()) < kTrees || static_cast<int>(sites.size()) < kSites; ++cell) {
    const float x = (static_cast<float>(cell % kColumns) - (kColumns - 1) / 2.0f) * kSpacing + kSpacing / 2;
    const float z = static_cast<float>(cell / kColumns) * kSpacing + kSpacing / 2;
    // Every 21st cell a build site, until there are enough.
    if (cell % 21 == 10 && static_cast<int>(sites.size()) < kSites) {
      char name[16];
      std::snprintf(name, sizeof name, "Site%02zu", sites.size());
      sites.push_back({{"name", name}, {"template", "Game/Interactables/BuildSite"}, {"position", {x, 0, z}}});
      targets.push_back(std::string("Sites/") + name + "/BuildTarget");
    } else if (static_cast<int>(trees.size()) < kTrees) {
      char name[16];
      std::snprintf(name, sizeof name, "Tree%04zu", trees.size());
      trees.push_back({{"name", name},
                       {"template", "Game/Interactables/Tree"},
                       {"position", {x, 0, z}},
                       {"rotation", {0, (cell * 47) % 360, 0}}});
    }
  }
  json children = json::array();
  for (json& child : level["children"]) {
    const std::string name = child.value("name", "");
    if (name == "Site") continue;
    if (name == "Trees") child["children"] = trees;
    if (name == "Ground") {
      child["position"] = {0, 0, 50};
      child["scale"] = {10, 1, 10};
    }
    children.push_back(child);
  }
  children.push_back({{"name", "Sites"}, {"children", sites}});
  level["children"] = children;
  for (json& c : level["components"])
    if (c.value("type", "") == "clPlatformBase") c["buildTargetsArray"] = targets;
  return level;
}

// The game's resources, seen through links, with Level_00 replaced.
void BuildOverlay(const fs::path& from, const fs::path& to) {
  fs::create_directories(to / "Levels");
  for (const auto& e : fs::directory_iterator(from))
    if (e.path().filename() != "Levels") fs::create_directory_symlink(e.path(), to / e.path().filename());
  for (const auto& e : fs::directory_iterator(from / "Levels"))
    if (e.path().filename() != "Level_00.json") fs::create_symlink(e.path(), to / "Levels" / e.path().filename());
  std::ofstream(to / "Levels" / "Level_00.json") << StressLevel(from / "Levels" / "Level_00.json").dump(1);
}

void BM_StressLevelFrame(benchmark::State& state) {
  bench::ScratchDir dir("stress");
  const fs::path original = platform::ResourceRoot();
  BuildOverlay(original, dir.path() / "resources");
  platform::SetResourceRoot(dir.path() / "resources");
  platform::templates::ClearCache();
  platform::log::SetStderr(false);
  app::Options o;
  o.headless = true;
  o.seed = 1;
  o.autoplay = 1;
  o.dataDir = (dir.path() / "data").string();
  {
    app::Session session(o);
    // Boot and the main menu, then a few seconds of the level.
    for (int i = 0; i < 3000 && !clEngine::gameIsLive; ++i) session.Step();
    for (int i = 0; i < 180; ++i) session.Step();
    platform::Scene& scene = session.GetScene();
    const size_t trees = scene.FindObjectsOfType<clInteractableHarvest>().size();
    const size_t sites = scene.FindObjectsOfType<clInteractableBuild>().size();
    const int ended = session.Bot() ? session.Bot()->LevelsEnded() : -1;
    const double start = bench::CpuSeconds();
    EF_PROFILE_TOGGLE();
    for (auto _ : state) session.Step();
    EF_PROFILE_TOGGLE();
    const double perFrame = (bench::CpuSeconds() - start) / static_cast<double>(state.iterations());
    if (!clEngine::gameIsLive || !session.Bot() || session.Bot()->LevelsEnded() != ended) {
      state.SkipWithError("the stress level was not being played the whole time");
    } else {
      bench::Report(state, "cpu_us_per_frame", perFrame);
      state.counters["trees"] = static_cast<double>(trees);
      state.counters["sites"] = static_cast<double>(sites);
    }
  }
  platform::log::SetStderr(true);
  platform::SetResourceRoot(original);
  platform::templates::ClearCache();
}
BENCHMARK(BM_StressLevelFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
