// The URL opener: which addresses it refuses, the fixed argument vector it
// starts the opener with, and a real start of a stand-in opener program
// found on PATH (no browser is ever opened).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/url_opener.h"
#include "platform/files/files_test_util.h"
#include "platform/log/log.h"

namespace {

using platform::device::DesktopUrlOpener;
using platform::files_test::EnvGuard;
using platform::files_test::TempFolder;

// The desktop's opener, with the start of the opener written down instead of made.
class UrlOpener : public ::testing::Test {
 protected:
  bool OpenUrl(const std::string& url) { return opener.Open(url); }

  std::vector<std::vector<std::string>> spawned;
  bool spawnResult = true;
  DesktopUrlOpener opener{[this](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return spawnResult;
  }};
  platform::log::Capture log;
};

TEST_F(UrlOpener, WebAddressesAreHandedToTheOpenerAsOneArgument) {
  const char* urls[] = {
      "https://example.com/home/privacy-policy/",
      "http://127.0.0.1:8080/newsfeed/newsinfo.dat",
      "HTTPS://Example.com/a?b=c&d=e#f",
      // Shell syntax means nothing here: it is one argument, never a command line.
      "https://example.com/$(touch%20x);echo'\"|&`",
  };
  for (const char* url : urls) {
    SCOPED_TRACE(url);
    spawned.clear();
    EXPECT_TRUE(OpenUrl(url));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UrlOpener, EverythingButAWebAddressIsRefusedWithAWarning) {
  const std::string tooLong = "https://example.com/" + std::string(platform::device::kMaxUrlLength, 'a');
  const std::string cases[] = {
      "",
      "file:///etc/passwd",
      "/etc/passwd",
      "--help",
      "-https://example.com",
      "javascript:alert(1)",
      "ftp://example.com/x",
      "market://details?id=x",
      "https://",
      "https:///path",
      "http:/example.com",
      " https://example.com",
      "https://example.com/a b",
      "https://example.com/\n--new-window",
      std::string("https://example.com/\0x", 22),
      "https://example.com/\xc3\xa9",
      tooLong,
  };
  for (const std::string& url : cases) {
    SCOPED_TRACE(url.substr(0, 40));
    log.Clear();
    EXPECT_FALSE(OpenUrl(url));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("WARNING: not opening \"")) << log.Lines()[0];
    // What is shown of the address stays one short printable line.
    EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos);
    EXPECT_LT(log.Lines()[0].size(), 200u);
  }
  EXPECT_TRUE(spawned.empty());
}

TEST_F(UrlOpener, AnOpenerThatCannotStartIsReportedAsAFailure) {
  spawnResult = false;
  EXPECT_FALSE(OpenUrl("https://example.com/"));
  EXPECT_EQ(spawned.size(), 1u);
}

// The real start, through posix_spawnp and PATH, of a stand-in opener that
// writes down the arguments it was given.
TEST(UrlOpenerSpawn, StartsTheOpenerFoundOnPathWithExactlyTheAddress) {
  TempFolder folder;
  const auto out = folder / "args.txt";
  const auto opener = folder / "xdg-open";
  platform::files_test::WriteRaw(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                             out.string() + ".tmp\"\n/bin/mv \"" + out.string() + ".tmp\" \"" +
                                             out.string() + "\"\n");
  ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
  EnvGuard path("PATH");
  path.Set(folder.path().string());  // only the stand-in can be found
  const std::string url = "https://example.com/a;b&c|d$(e)";
  ASSERT_TRUE(DesktopUrlOpener().Open(url));
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(platform::files_test::ReadRaw(out), url + "\n");
}

TEST(UrlOpenerSpawn, NoOpenerOnPathGivesAWarningAndFalse) {
  TempFolder folder;
  EnvGuard path("PATH");
  path.Set(folder.path().string());
  platform::log::Capture log;
  EXPECT_FALSE(DesktopUrlOpener().Open("https://example.com/"));
  EXPECT_TRUE(log.Contains("WARNING: cannot start xdg-open: "));
}

}  // namespace
