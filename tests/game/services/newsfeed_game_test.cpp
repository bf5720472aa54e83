// The newsfeed in the whole game: off unless an address is given, its panel
// on the main menu when a promotion is ready, and a hostile newsfeed server
// cannot stop the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/run_game.h"
#include "news_test_util.h"
#include "platform/files/files_test_util.h"
#include "platform/video/video_test_clip.h"
#include "platform/web/http_test_server.h"

namespace {

using platform::files_test::TempFolder;

TEST(NewsfeedOption, TakesAnAddress) {
  auto r = app::ParseCommandLine({"--newsfeed-url", "https://news.example.org/newsfeed/newsinfo.dat"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.newsfeedUrl, "https://news.example.org/newsfeed/newsinfo.dat");
  EXPECT_TRUE(app::ParseCommandLine({}).options.newsfeedUrl.empty());
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--newsfeed-url"},
                                              std::vector<std::string>{"--newsfeed-url", ""}}) {
    auto b = app::ParseCommandLine(bad);
    EXPECT_FALSE(b.ok());
    EXPECT_NE(b.error.find("--newsfeed-url"), std::string::npos) << b.error;
  }
  EXPECT_NE(app::UsageText().find("--newsfeed-url"), std::string::npos);
}

std::string RunWithNews(const std::string& args, const TempFolder& dir, int* code) {
  std::string out;
  // Frames enough for a loopback answer to arrive on a busy machine: headless
  // frames run far faster than real time.
  *code = RunGame("--headless --frames 1200 --data-dir " + dir.path().string() + " " + args, &out);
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

TEST(NewsfeedInGame, TheMainMenuShowsTheReadyPromotionInItsPanel) {
  TempFolder clipDir;
  ASSERT_TRUE(video_test::WriteClip(clipDir / "promo.mp4", 4, 32, 32, 10));
  const std::string clip = platform::files_test::ReadRaw(clipDir / "promo.mp4");
  std::string index;
  web_test::HttpTestServer server([&](const std::string& path) {
    if (path == "/newsfeed/newsinfo.dat") return web_test::Body(index);
    return path == "/newsfeed/promo.mp4" ? web_test::Body(clip) : web_test::Body("", 404);
  });
  ASSERT_TRUE(server.Ok());
  index = news_test::AsString(news_test::IndexBytes(
      {{7, "Ember Racer", server.Url("/newsfeed/promo.mp4"), "https://apps.apple.com/app/id1",
        "https://play.google.com/store/apps/details?id=com.example.racer"}}));
  // Downloads run beside the frames, which go fast headless: a launch may
  // end before the video has arrived, and the next one goes on from there.
  TempFolder dir;
  std::string progress;
  for (int launch = 0; launch < 8 && !(progress.size() == 11 && progress[10] == 1); ++launch) {
    std::string out;
    RunGame("--headless --frames 600 --data-dir " + dir.path().string() + " --newsfeed-url " +
                server.Url("/newsfeed/newsinfo.dat"),
            &out);
    // Not the exit code: a leak-checking build counts FFmpeg's process-wide
    // state as lost once the video module is unloaded at exit.
    ASSERT_NE(out.find("Emberfall stopped after 600 frames"), std::string::npos) << out;
    progress = platform::files_test::ReadRaw(dir / "newsdata.dat");
  }
  // Only the main menu's panel marks a promotion as shown.
  ASSERT_EQ(progress.size(), 11u);
  EXPECT_EQ(progress.substr(8), std::string("\x01\x01\x01", 3)) << "index, video, shown";
  EXPECT_GE(server.Requests("/newsfeed/promo.mp4"), 1);
}

TEST(NewsfeedInGame, HostileServerLeavesTheGameRunning) {
  // An index of 100 MB that never ends in time, and a huge video.
  web_test::HttpTestServer server([](const std::string& path) {
    return path == "/newsfeed/newsinfo.dat" ? web_test::Stream(100ull << 20, false) : web_test::Body("", 404);
  });
  ASSERT_TRUE(server.Ok());
  TempFolder dir;
  int code = -1;
  const std::string out = RunWithNews("--newsfeed-url " + server.Url("/newsfeed/newsinfo.dat"), dir, &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("LOADER: NewsManager created"), std::string::npos) << out;
  EXPECT_EQ(server.Requests("/newsfeed/newsinfo.dat"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "newsinfo.dat"));
  EXPECT_EQ(std::filesystem::file_size(dir / "newsdata.dat"), 11u);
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
  web_test::HttpTestServer server([](const std::string&) { return web_test::Body(""); });
  ASSERT_TRUE(server.Ok());
  platform::files_test::EnvGuard env("EMBERFALL_NEWSFEED_URL");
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
