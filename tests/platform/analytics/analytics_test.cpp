/*
 * Checks the exact text of one analytics line, then file rotation, by filling the log first and
 * reading back what two events leave on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/analytics/analytics.h"
#include "platform/files/files_test_util.h"

using platform::analytics::FormatLine;
using platform::analytics::JsonLinesSink;

TEST(Analytics, LinesAreJsonWithEscapedTexts) {
  EXPECT_EQ(FormatLine("game_start", {{"level", "3"}}, 100), R"({"event":"game_start","level":"3","time":100})");
  EXPECT_EQ(FormatLine("e", {{"k", "a\"b\\c\nd\x01"}}, 0), "{\"event\":\"e\",\"k\":\"a\\\"b\\\\c\\nd\\u0001\",\"time\":0}");
}

TEST(Analytics, AppendsLinesAndRotatesPastOneMebibyte) {
  platform::files_test::TempFolder dir;
  const auto file = dir / "analytics.jsonl";
  {
    std::ofstream big(file, std::ios::binary);
    // Already at kRotateBytes, so the first event has to move this content aside before it writes
    // its own line.
    big << std::string(JsonLinesSink::kRotateBytes, 'x');
  }
  JsonLinesSink sink(file);
  sink.Event("game_start", {{"level", "0"}});
  sink.Event("game_finish", {{"level", "0"}});
  std::ifstream in(file);
  std::string a, b, rest;
  std::getline(in, a);
  std::getline(in, b);
  // Compares only the prefix up to the time value, since Event takes no time and the number
  // differs from run to run.
  EXPECT_EQ(a.rfind(R"({"event":"game_start","level":"0","time":)", 0), 0u) << a;
  EXPECT_EQ(b.rfind(R"({"event":"game_finish","level":"0","time":)", 0), 0u) << b;
  EXPECT_FALSE(std::getline(in, rest));
  EXPECT_EQ(std::filesystem::file_size(dir / "analytics.jsonl.1"), JsonLinesSink::kRotateBytes);
}
