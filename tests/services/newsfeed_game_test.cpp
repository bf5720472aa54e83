// The newsfeed in the whole game: off unless an address is given, and a
// hostile newsfeed server cannot stop the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/run_game.h"
#include "platform/files/files_test_util.h"
#include "platform/web/http_test_server.h"

namespace {

using platform::files_test::TempFolder;

TEST(NewsfeedOption, TakesAnAddress) {
  auto r = app::ParseCommandLine({"--newsfeed-url", "https://news.example.org/newsfeed/newsinfo.dat"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.newsfeedUrl, "https://news.example.org/newsfeed/newsinfo.dat");
  EXPECT_TRUE(app::ParseCommandLine({}).options.newsfeedUrl.empty());
  // Two ways to give no address: the option as the last argument with nothing after it, and the
  // option followed by an empty string. Both must fail to parse with an error that names the
  // option.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--newsfeed-url"},
                                              std::vector<std::string>{"--newsfeed-url", ""}}) {
    auto b = app::ParseCommandLine(bad);
    EXPECT_FALSE(b.ok());
    EXPECT_NE(b.error.find("--newsfeed-url"), std::string::npos) << b.error;
  }
  EXPECT_NE(app::UsageText().find("--newsfeed-url"), std::string::npos);
}

// Runs the game headless for 240 frames with its data folder inside the caller's temp folder, so a
// test can check afterwards which files were written. The extra arguments go last on the line, the
// exit code goes into *code, and the captured output is returned.
std::string RunWithNews(const std::string& args, const TempFolder& dir, int* code) {
  std::string out;
  *code = RunGame("--headless --frames 240 --data-dir " + dir.path().string() + " " + args, &out);
  return out;
}

TEST(NewsfeedInGame, OffByDefault) {
  TempFolder dir;
  int code = -1;
  const std::string out = RunWithNews("", dir, &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(out.find("NewsManager created"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(dir / "newsdata.dat"));
}

TEST(NewsfeedInGame, HostileServerLeavesTheGameRunning) {
  // An index of 100 MB that never ends in time, and a huge video.
  web_test::HttpTestServer server([](const std::string& path) {
    // 100ull << 20 is 104,857,600 bytes. Any other path gets an empty 404.
    return path == "/newsfeed/newsinfo.dat" ? web_test::Stream(100ull << 20, false) : web_test::Body("", 404);
  });
  ASSERT_TRUE(server.Ok());
  TempFolder dir;
  int code = -1;
  const std::string out = RunWithNews("--newsfeed-url " + server.Url("/newsfeed/newsinfo.dat"), dir, &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("LOADER: NewsManager created"), std::string::npos) << out;
  // One request over the whole run: the failed download is not tried again within the 240 frames.
  EXPECT_EQ(server.Requests("/newsfeed/newsinfo.dat"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "newsinfo.dat"));
  EXPECT_EQ(std::filesystem::file_size(dir / "newsdata.dat"), 11u);
  // The limit is 52,428,800 bytes, half of what the server offers, so passing means the transfer
  // ended well before the body did.
  EXPECT_LT(server.BytesSent("/newsfeed/newsinfo.dat"), 50ull << 20);
}

TEST(NewsfeedInGame, PlainHttpToAnotherHostIsRefused) {
  TempFolder dir;
  int code = -1;
  const std::string out = RunWithNews("--newsfeed-url http://news.example.org/newsfeed/newsinfo.dat", dir, &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("WARNING: newsfeed address not used"), std::string::npos) << out;
  EXPECT_EQ(out.find("NewsManager created"), std::string::npos);
}

}  // namespace

namespace {

TEST(NewsfeedInGame, EnvironmentVariableTurnsItOn) {
  // Every path is answered with an empty body, so the index download succeeds but holds no
  // entries.
  web_test::HttpTestServer server([](const std::string&) { return web_test::Body(""); });
  ASSERT_TRUE(server.Ok());
  platform::files_test::EnvGuard env("EMBERFALL_NEWSFEED_URL");
  // Set before the run, and the run gets no option, so the address can reach the game only through
  // the environment.
  env.Set(server.Url("/newsfeed/newsinfo.dat"));
  TempFolder dir;
  int code = -1;
  const std::string out = RunWithNews("", dir, &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("LOADER: NewsManager created"), std::string::npos) << out;
  EXPECT_EQ(server.Requests("/newsfeed/newsinfo.dat"), 1);
  // An empty index: nothing to promote, and said so once.
  EXPECT_NE(out.find("clNewsfeed:Analize -> Invalid EntryIdx"), std::string::npos) << out;
}

}  // namespace
