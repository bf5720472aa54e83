// Progress carries over between processes: three levels, then two more in
// the same data folder, end where the shopping policy and the price and
// earnings formulas say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "game/economy/clIdleManager.h"
#include "game/persistence/clProfileFile.h"
#include "platform/files/file_io.h"

namespace {

struct Expected {
  int64_t balance = 0;
  std::array<int, 3> levels{};  // strength, speed, skipping
  int level = 0;
  int targetLevel = 0;
};

// Levels wrap after the last definition; earnings count the index in use.
int LevelDefinitions() {
  std::ifstream in(std::string(EMBERFALL_RESOURCES_DIR) + "/Levels/LevelContainer.json");
  auto doc = nlohmann::json::parse(in, nullptr, false);
  for (const auto& c : doc["components"])
    if (c.contains("levelDefinitions")) return static_cast<int>(c["levelDefinitions"].size());
  return 0;
}

// Before each Play: buy the cheapest upgrade below the cap while it is
// affordable (ties: strength, speed, skipping); a won level then pays the
// earnings of the prices as they stand.
Expected Policy(int levelsPlayed, int definitions) {
  using I = clIdleManager;
  const std::array<int64_t, 3> base = {I::cCOST_BASE_STRENGTH, I::cCOST_BASE_SPEED, I::cCOST_BASE_SKIPPING};
  const std::array<float, 3> power = {I::cPROGRESSION_POWER_STRENGTH, I::cPROGRESSION_POWER_SPEED,
                                      I::cPROGRESSION_POWER_SKIPPING};
  Expected e;
  auto cost = [&](int k) { return I::UpgradeCostForLevel(e.levels[k], base[k], power[k]); };
  for (int played = 0; played < levelsPlayed; ++played) {
    for (;;) {
      int best = -1;
      for (int k = 0; k < 3; ++k)
        if (e.levels[k] < I::cMAX_LEVEL && (best < 0 || cost(k) < cost(best))) best = k;
      if (best < 0 || cost(best) > e.balance) break;
      e.balance -= cost(best);
      ++e.levels[best];
    }
    // The main screen moves the idle target past the level it shows.
    while (e.targetLevel * I::cUNLOCK_TARGET_BASE + 1 <= e.level) ++e.targetLevel;
    e.balance += I::RunEarningsFor(cost(0), cost(1), cost(2), e.level % definitions);
    ++e.level;
  }
  return e;
}

}  // namespace

TEST(Autoplay, ThreeThenTwoLevelsInOneFolderFollowTheShoppingPolicy) {
  const auto dir = std::filesystem::temp_directory_path() / ("ef_two_runs_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::string first, second;
  ASSERT_EQ(RunGame("--headless --autoplay 3 --seed 1 --data-dir " + dir.string(), &first, false), 0) << first;
  ASSERT_EQ(RunGame("--headless --autoplay 2 --seed 2 --data-dir " + dir.string(), &second, false), 0) << second;
  EXPECT_EQ(WonLines(first), 3) << first;
  EXPECT_EQ(WonLines(second), 2) << second;

  auto bytes = platform::ReadFile(dir / "profiles.dat");
  ASSERT_TRUE(bytes);
  clProfileManagerDefs::clData data;
  ASSERT_TRUE(DecodeProfileData(*bytes, data));
  const int definitions = LevelDefinitions();
  ASSERT_GT(definitions, 0);
  const Expected e = Policy(5, definitions);
  EXPECT_EQ(data.pScore.pLevel, 5);
  EXPECT_EQ(data.pShop.pTokens, e.balance);
  EXPECT_EQ(data.pIdleData.strengthLevel, e.levels[0]);
  EXPECT_EQ(data.pIdleData.speedLevel, e.levels[1]);
  EXPECT_EQ(data.pIdleData.skippingLevel, e.levels[2]);
  EXPECT_EQ(data.pIdleData.targetLevel, e.targetLevel);
  EXPECT_NE(second.find("balance " + std::to_string(e.balance) + ","), std::string::npos) << second;
  std::filesystem::remove_all(dir);
}
