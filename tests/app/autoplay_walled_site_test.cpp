// A level that makes the bot go round its build site must be won every time
// it comes up in a run, not only the first time: whatever the bot learnt on
// one level is gone by the next. Every level here is Level_09 with no
// planted trees (the same layout each time) and one tree just west of the
// way to its second site, whose house stands behind it: stopping where the
// bot first stops, the scanner takes the tree; pressed against the house,
// the player is too close to face the site.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "game/economy/clIdleManager.h"
#include "game/persistence/clProfileFile.h"
#include "game/persistence/clProfileManagerDefs.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// The game's resources through links, with the level container and
// Level_09 replaced.
void BuildOverlay(const fs::path& from, const fs::path& to) {
  fs::create_directories(to / "Levels");
  for (const auto& e : fs::directory_iterator(from))
    if (e.path().filename() != "Levels") fs::create_directory_symlink(e.path(), to / e.path().filename());
  for (const auto& e : fs::directory_iterator(from / "Levels")) {
    const auto name = e.path().filename();
    if (name != "LevelContainer.json" && name != "Level_09.json") fs::create_symlink(e.path(), to / "Levels" / name);
  }
  json container = Read(from / "Levels" / "LevelContainer.json");
  for (json& c : container["components"])
    if (c.contains("levelDefinitions"))
      for (json& d : c["levelDefinitions"]) d["hardcodedLevelIndex"] = 9;
  std::ofstream(to / "Levels" / "LevelContainer.json") << container.dump(1);

  json level = Read(from / "Levels" / "Level_09.json");
  for (json& c : level["components"])
    if (c.value("type", "") == "clPlatformBase") c["enemySpawnNodes"] = json::array();
  for (json& child : level["children"])
    if (child.value("name", "") == "Trees")
      child["children"].push_back(
          {{"name", "InTheWay"}, {"template", "Game/Interactables/Tree"}, {"position", {4.74, 0.3, 11.01}}});
  std::ofstream(to / "Levels" / "Level_09.json") << level.dump(1);
}

// Every upgrade bought: one tree fills the bag, and the bot walks from it
// straight to the site.
void WriteProfile(const fs::path& dir) {
  clProfileManagerDefs::clData d = clProfileManagerDefs::mNewData(0);
  d.pTutorial = false;
  d.pScore.pLevel = 9;
  d.pIdleData.strengthLevel = clIdleManager::cMAX_LEVEL;
  d.pIdleData.speedLevel = clIdleManager::cMAX_LEVEL;
  d.pIdleData.skippingLevel = clIdleManager::cMAX_LEVEL;
  const auto bytes = EncodeProfileData(d);
  fs::create_directories(dir);
  std::ofstream(dir / "profiles.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(Autoplay, ASiteTheBotMustGoRoundIsBuiltEveryTimeItComesUp) {
  const fs::path root = fs::temp_directory_path() / ("ef_walled_site_" + std::to_string(::getpid()));
  fs::remove_all(root);
  BuildOverlay(EMBERFALL_RESOURCES_DIR, root / "resources");
  WriteProfile(root / "data");
  ::setenv("EMBERFALL_RESOURCES_DIR", (root / "resources").c_str(), 1);
  std::string out;
  const int code = RunGame("--headless --autoplay 3 --seed 1 --data-dir " + (root / "data").string(), &out);
  ::unsetenv("EMBERFALL_RESOURCES_DIR");
  fs::remove_all(root);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(WonLines(out), 3);
  EXPECT_NE(out.find("level 12 won: "), std::string::npos) << out;
}
