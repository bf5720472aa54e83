// Two levels played by the bot in a fresh data folder leave their
// analytics events: a start and a finish per level, in order, each with
// the level the game manager reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "platform/files/files_test_util.h"

namespace {

TEST(AnalyticsRun, TwoAutoplayedLevelsGiveTwoStartsAndTwoFinishes) {
  platform::files_test::TempFolder dir;
  const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  std::string out;
  ASSERT_EQ(RunGame("--headless --autoplay 2 --data-dir " + dir.path().string(), &out, false), 0) << out;
  const auto after = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();

  std::ifstream in(dir / "analytics.jsonl");
  ASSERT_TRUE(in) << "no analytics.jsonl in " << dir.path();
  struct Event {
    std::string name, level;
  };
  std::vector<Event> events;
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    ASSERT_TRUE(j.contains("event") && j.contains("level") && j.contains("time")) << line;
    const int64_t t = j["time"].get<int64_t>();
    EXPECT_GE(t, before);
    EXPECT_LE(t, after);
    if (j["event"] == "game_finish") {
      EXPECT_EQ(j["level_complete"], "true") << line;
      EXPECT_EQ(j["score"], "0") << line;
    }
    events.push_back({j["event"].get<std::string>(), j["level"].get<std::string>()});
  }
  // The start names the profile's level; the finish names it again, read
  // after the run raised it (the level minus one).
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"game_start", "0"}, {"game_finish", "0"}, {"game_start", "1"}, {"game_finish", "1"}};
  ASSERT_EQ(events.size(), expected.size()) << out;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].name, expected[i].first);
    EXPECT_EQ(events[i].level, expected[i].second);
  }
}

}  // namespace
