// The desktop window's side of the game: 3:4 letterboxing, pausing in the
// background, and what happens where no window can be opened at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/letterbox.h"
#include "app/session.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace {

// Covers three things around the window: the arithmetic that fits a 3:4 picture into a screen
// size, a session that freezes game time while unfocused, and the real executable falling back to
// headless play when it finds no display. The first is pure calculation over a table, the second
// steps a session in-process, and the last starts a child process and reads its output and
// screenshot. Tests that write files use a temporary folder with the process id in its name,
// cleared before use.
TEST(Letterbox, KeepsThreeByFourCentredWithBarsOnTheLongSide) {
  struct Case {
    glm::ivec2 screen;
    glm::ivec4 rect;
  };
  // A rect is x, y, width, height. For 1920 x 1080 the full height is used: 1080 * 3 / 4 = 810
  // wide, with (1920 - 810) / 2 = 555 on the left. For 768 x 2048 the width decides: 768 * 4 / 3 =
  // 1024 high, with 512 below. For 301 x 400 the one spare pixel halves to 0 in whole numbers.
  const std::vector<Case> cases = {
      {{768, 1024}, {0, 0, 768, 1024}},     // the layout's own size: no bars
      {{1536, 2048}, {0, 0, 1536, 2048}},   // same shape, bigger
      {{1920, 1080}, {555, 0, 810, 1080}},  // landscape: bars left and right
      {{1000, 1000}, {125, 0, 750, 1000}},
      {{768, 2048}, {0, 512, 768, 1024}},   // tall: bars above and below
      {{301, 400}, {0, 0, 300, 400}},       // odd pixel: the spare one left
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.screen));
    EXPECT_EQ(app::LetterboxRect(c.screen), c.rect);
    // The viewport is in fractions of the screen, so multiplying by the size must give the pixels
    // back: 810 / 1920 = 0.421875, times 1920 is 810. An empty screen has no such fractions and is
    // checked by its rect alone.
    if (c.screen.x > 0) {
      const glm::vec4 v = app::LetterboxViewport(c.screen);
      EXPECT_FLOAT_EQ(v.x * c.screen.x, c.rect.x);
      EXPECT_FLOAT_EQ(v.y * c.screen.y, c.rect.y);
      EXPECT_FLOAT_EQ(v.z * c.screen.x, c.rect.z);
      EXPECT_FLOAT_EQ(v.w * c.screen.y, c.rect.w);
    }
  }
}

TEST(Session, LosingFocusStopsGameTimeUntilTheFocusComesBack) {
  const auto dir = std::filesystem::temp_directory_path() / ("ef_focus_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  app::Options o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = dir.string();
  {
    // The session lives in an inner block so that it is destroyed before its data folder is
    // removed.
    app::Session session(o);
    ASSERT_TRUE(session.Ok());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(session.Step());
    const auto frame = session.GetScene().GetTime().frameCount;
    const double time = session.GetScene().GetTime().time;
    EXPECT_FALSE(session.Paused());

    session.SetFocused(false);
    EXPECT_TRUE(session.Paused());
    // Step must keep returning true while paused, since a false here would read as the end of the
    // session.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(session.Step());
    EXPECT_EQ(session.GetScene().GetTime().frameCount, frame);
    // Compared exactly, because a paused clock must not advance by even a rounding error.
    EXPECT_EQ(session.GetScene().GetTime().time, time);
    // The 30 paused steps are not counted as frames; after focus returns the next 30 bring the
    // total to 60, not 90.
    EXPECT_EQ(session.Frames(), 30);

    session.SetFocused(true);
    EXPECT_FALSE(session.Paused());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(session.Step());
    EXPECT_EQ(session.GetScene().GetTime().frameCount, frame + 30);
    EXPECT_GT(session.GetScene().GetTime().time, time);
    EXPECT_EQ(session.Frames(), 60);

    // The game's cameras follow the window's shape, resize after resize.
    const auto cameras = session.GetScene().FindObjectsOfType<platform::Camera>();
    ASSERT_FALSE(cameras.empty());
    // Starts as the full viewport. The last size in the loop is 3:4 itself, so the value must be
    // back at full screen at the end.
    glm::vec4 applied{0, 0, 1, 1};
    for (glm::ivec2 screen : {glm::ivec2(1920, 1080), glm::ivec2(768, 2048), glm::ivec2(768, 1024)}) {
      app::ApplyLetterbox(session.GetScene(), screen, applied);
      for (const platform::Camera* cam : cameras) EXPECT_EQ(cam->viewport, app::LetterboxViewport(screen));
    }
    EXPECT_EQ(applied, glm::vec4(0, 0, 1, 1));
  }
  std::filesystem::remove_all(dir);
}

// Runs the game with the display variables removed from its environment and a dummy audio driver,
// and appends its stdout to *out; stderr is dropped so that log lines can't mix with the text the
// test compares. The pipe is read to its end before pclose, as a child facing a full pipe would
// otherwise wait. Returns -1 when the process can't be started or does not exit normally.
int RunWithoutDisplay(const std::string& args, std::string* out) {
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " +
                          std::string(EMBERFALL_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NoDisplay, TheBotPlaysHeadlessAndLeavesAScreenshotPerLevel) {
  // Forced by the flag, and for real with no display named at all.
  for (const std::string flag : {"--no-window", ""}) {
    SCOPED_TRACE(flag);
    const auto dir = std::filesystem::temp_directory_path() / ("ef_nodisplay_" + std::to_string(::getpid()));
    // Both rounds use the same folder name, so clearing it keeps a screenshot from the first round
    // from satisfying the second.
    std::filesystem::remove_all(dir);
    std::string out;
    ASSERT_EQ(RunWithoutDisplay(flag + " --autoplay 1 --seed 1 --data-dir " + dir.string(), &out), 0) << out;
    // Searching backwards from position 0 can only match at the start, so this demands that the
    // notice is the very first output.
    EXPECT_EQ(out.rfind("No display could be opened: the bot plays 1 level(s) headless instead.\n", 0), 0u) << out;
    EXPECT_NE(out.find("level 1 won: "), std::string::npos) << out;
    const auto shot = dir / "screenshots" / "level-1.png";
    EXPECT_NE(out.find("screenshot of level 1: " + shot.string() + "\n"), std::string::npos) << out;
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file starts with one non-text byte followed by the letters PNG. The buffer is zeroed,
    // so a file that can't be read fails this comparison.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
