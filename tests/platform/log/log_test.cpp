#include <gtest/gtest.h>

#include <string>

#include "platform/files/files_test_util.h"
#include "platform/log/log.h"

namespace {

using platform::files_test::ReadRaw;
using platform::files_test::TempFolder;

// Text from outside (an address, a downloaded name) logged inside a fixed line.
TEST(Log, EveryLineStaysOneLineAndControlCharactersAreShownEscaped) {
  struct Case {
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"bad url https://a/\nERROR: forged", "bad url https://a/\\nERROR: forged"},
      {"x\r\ny", "x\\r\\ny"},
      {"a\tb", "a\\tb"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"csi \xc2\x9b" "31m", "csi \\u009b31m"},                    // a C1 control in UTF-8
      {"caf\xc3\xa9 \xe9\x94\x99 \xc2\xa0", "caf\xc3\xa9 \xe9\x94\x99 \xc2\xa0"},  // é 错 and a no-break space
      {"a backslash n: \\n", "a backslash n: \\n"},
      {"broken \xff\xc2", "broken \xff\xc2"},
      {"", ""},
  };
  TempFolder folder;
  const auto file = folder / "game.log";
  platform::log::SetFile(file);
  platform::log::Capture capture;
  testing::internal::CaptureStderr();
  std::string expected;
  for (const Case& c : cases) {
    platform::log::Write(platform::log::Level::Warning, c.text);
    expected += "WARNING: " + c.line + "\n";
  }
  const std::string err = testing::internal::GetCapturedStderr();
  platform::log::SetFile({});

  ASSERT_EQ(capture.Lines().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(capture.Lines()[i], "WARNING: " + cases[i].line) << i;
  EXPECT_EQ(ReadRaw(file), expected);
  EXPECT_EQ(err, expected);
}

}  // namespace

namespace {

// Callers give the text only; the level is written in front of it once, also
// ahead of an escaped text, and the sinks get the line as written.
TEST(Log, TheLevelIsWrittenInFrontOfTheTextOnce) {
  struct Case {
    platform::log::Level level;
    std::string line;
  };
  const Case cases[] = {
      {platform::log::Level::Info, "cut\\nline"},
      {platform::log::Level::Warning, "WARNING: cut\\nline"},
      {platform::log::Level::Error, "ERROR: cut\\nline"},
  };
  for (const Case& c : cases) {
    platform::log::Capture capture;
    platform::log::SetStderr(false);
    platform::log::Write(c.level, "cut\nline");
    platform::log::SetStderr(true);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0], c.line);
  }
  platform::log::FirstError first;
  platform::log::SetStderr(false);
  platform::log::Error("disk full");
  platform::log::SetStderr(true);
  EXPECT_EQ(first.Reason(), "disk full");
}

}  // namespace
