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
#include "app/session_test_util.h"
#include "game/core/clGameRefs.h"
#include "game/flow/clGameManager.h"
#include "platform/files/files_test_util.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/window/window.h"

namespace {

TEST(Letterbox, KeepsThreeByFourCentredWithBarsOnTheLongSide) {
  struct Case {
    glm::ivec2 screen;
    // x, y, width and height, with y counted from the bottom edge.
    glm::ivec4 rect;
  };
  const std::vector<Case> cases = {
      {{768, 1024}, {0, 0, 768, 1024}},     // the layout's own size: no bars
      {{1536, 2048}, {0, 0, 1536, 2048}},   // same shape, bigger
      {{1920, 1080}, {555, 0, 810, 1080}},  // landscape: bars left and right
      {{1000, 1000}, {125, 0, 750, 1000}},
      {{768, 2048}, {0, 512, 768, 1024}},   // tall: bars above and below
      {{301, 400}, {0, 0, 300, 400}},       // odd pixel: the spare one left
      {{0, 0}, {0, 0, 0, 0}},
  };
  // For 1920x1080 the full height is kept: the width is 1080 * 3 / 4 = 810, and (1920 - 810) / 2 =
  // 555 is left on each side. For 301x400 the spare pixel halves to 0, so the picture starts at x
  // = 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.screen));
    EXPECT_EQ(app::LetterboxRect(c.screen), c.rect);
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
    app::Session session(o);
    ASSERT_TRUE(session.Ok());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(session.Step());
    const auto frame = session.GetScene().GetTime().frameCount;
    const double time = session.GetScene().GetTime().time;
    EXPECT_FALSE(session.Paused());

    session.SetFocused(false);
    EXPECT_TRUE(session.Paused());
    // A paused session still accepts steps and returns true, so its caller's loop goes on; only
    // the scene's clock stands still.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(session.Step());
    EXPECT_EQ(session.GetScene().GetTime().frameCount, frame);
    // Exact equality is meant: not even a tiny step may be added while paused.
    EXPECT_EQ(session.GetScene().GetTime().time, time);
    EXPECT_EQ(session.Frames(), 30);

    session.SetFocused(true);
    EXPECT_FALSE(session.Paused());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(session.Step());
    EXPECT_EQ(session.GetScene().GetTime().frameCount, frame + 30);
    EXPECT_GT(session.GetScene().GetTime().time, time);
    // 90 steps were made, but the 30 paused ones are not counted.
    EXPECT_EQ(session.Frames(), 60);

  }
  std::filesystem::remove_all(dir);
}

// Lit pixels outside the game's rectangle, and the share of lit ones inside.
struct BarCount {
  int litOutside = 0;
  // From 0 to 1, over the sampled pixels only.
  float litInside = 0;
};

// Looks at every second pixel of every second row, about a quarter of the image. A stray line one
// pixel wide could slip through, but whole pictures drawn in the bars cannot.
BarCount CountBars(const platform::render::Image& img, const glm::ivec4& rect) {
  BarCount c;
  int inside = 0, litIn = 0;
  for (int row = 0; row < img.height; row += 2)
    for (int x = 0; x < img.width; x += 2) {
      // Image rows run from the top. In an image 1400 high, row 0 becomes y = 1399.
      const int y = img.height - 1 - row;  // from the bottom, as the rectangle
      const auto p = img.At(x, row);
      const bool lit = p.r > 0 || p.g > 0 || p.b > 0;
      // The right and top edges are exclusive, so a pixel just past the rectangle counts as part
      // of a bar.
      if (x >= rect.x && x < rect.x + rect.z && y >= rect.y && y < rect.y + rect.w) {
        ++inside;
        litIn += lit;
      } else {
        c.litOutside += lit;
      }
    }
  // An empty rectangle has no samples; it gives 0 rather than a division by zero.
  c.litInside = inside ? static_cast<float>(litIn) / inside : 0;
  return c;
}

TEST(DesktopWindow, TheBarsAroundTheGameStayBlackAtAWideAndATallWindow) {
  // The last argument keeps a driver already chosen in the environment. This has to come before
  // the session is made, since SDL picks its video driver when it starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::files_test::TempFolder dir;
  app::Options o;
  o.seed = 1;
  o.dataDir = dir.path().string();
  app::Session session(o);
  ASSERT_TRUE(session.Ok());
  platform::window::Window* window = session.GetWindow();
  ASSERT_NE(window, nullptr) << "no window on the offscreen driver";
  platform::render::Renderer& renderer = *session.GetScene().GetServices().renderer;
  ASSERT_FALSE(renderer.IsNull());
  const platform::input::Input& input = *session.GetScene().GetServices().input;
  // False while the manager does not exist yet, so it can be polled from the first step on.
  auto menuUp = [] {
    const clGameManager* gm = clGameRefs::pGameManager.Get();
    return gm && gm->pMainMenu == clGameManager::enMenuCtrl::Idle;
  };
  ASSERT_TRUE(session_test::RunUntil(session, menuUp));

  // Resize after resize, over the main menu and then over a run with its HUD.
  auto check = [&](glm::ivec2 size) {
    // A failed ASSERT in here leaves only this lambda: the remaining sizes are still tried.
    SCOPED_TRACE(::testing::PrintToString(size));
    window->SetSize(size);
    // A few steps let the new size reach the renderer before the pixels are read; the assertion on
    // the image size confirms that it did.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(session.Step());
    const platform::render::Image img = renderer.ReadPixels();
    ASSERT_EQ(glm::ivec2(img.width, img.height), size);
    const glm::ivec4 rect = app::LetterboxRect(size);
    const BarCount bars = CountBars(img, rect);
    EXPECT_EQ(bars.litOutside, 0) << "pictures in the bars";
    EXPECT_GT(bars.litInside, 0.9f) << "the game is not drawn in its rectangle";
    // The game measures its screen, and touches, in that rectangle.
    EXPECT_EQ(glm::ivec2(input.ScreenWidth(), input.ScreenHeight()), glm::ivec2(rect.z, rect.w));
  };
  // At 1600x900 the game is 675 wide with bars at the sides, at 600x1400 it is 800 high with 300
  // above and below, and 768x1024 has no bars at all.
  for (glm::ivec2 size : {glm::ivec2(1600, 900), glm::ivec2(600, 1400), glm::ivec2(768, 1024)}) check(size);
  ASSERT_TRUE(session_test::TapButton(session, "NTF_BTN_PLAY"));
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(session.Step());
  for (glm::ivec2 size : {glm::ivec2(600, 1400), glm::ivec2(1600, 900)}) check(size);
}

// Three sessions share one data folder, each in its own block, so that one is destroyed before its
// settings file is checked or the next one opens.
TEST(DesktopWindow, OpensAsItWasLeftAndAtItsDefaultAfterDamage) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::files_test::TempFolder dir;
  app::Options o;
  o.seed = 1;
  o.dataDir = dir.path().string();
  const auto settings = dir.path() / "window.json";
  {
    app::Session session(o);
    ASSERT_TRUE(session.Ok());
    ASSERT_NE(session.GetWindow(), nullptr);
    EXPECT_EQ(session.GetWindow()->Size(), glm::ivec2(768, 1024)) << "the first launch";
    session.GetWindow()->SetSize({900, 700});
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(session.Step());
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(settings));
  {
    app::Session session(o);
    ASSERT_TRUE(session.Ok());
    EXPECT_EQ(session.GetWindow()->Size(), glm::ivec2(900, 700)) << "opened as it was left";
  }
  // Cut off in the middle of a key. The width of 900 is still legible, but the next session must
  // take the default for both sides and not mix the two.
  std::ofstream(settings, std::ios::trunc) << R"({"width": 900, "hei)";
  {
    app::Session session(o);
    ASSERT_TRUE(session.Ok());
    EXPECT_EQ(session.GetWindow()->Size(), glm::ivec2(768, 1024)) << "damage: the default size";
  }
  const std::string text = platform::files_test::ReadRaw(dir.path() / "emberfall.log");
  EXPECT_NE(text.find("WARNING: window settings "), std::string::npos) << text;
}

// Appends what the game prints on stdout to `out` and returns its exit code, or -1 if it could not
// be started or did not exit normally.
int RunWithoutDisplay(const std::string& args, std::string* out) {
  // SDL_VIDEODRIVER is removed too because the window tests above may have set it in this process,
  // and the child would inherit it. Stderr is dropped so that log lines cannot get in front of the
  // notice that must open the output.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " +
                          std::string(EMBERFALL_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
  // Called only once the output is read to its end, so the game cannot be stuck on a full pipe
  // while this waits for it.
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NoDisplay, TheBotPlaysHeadlessAndLeavesAScreenshotPerLevel) {
  // Forced by the flag, and for real with no display named at all.
  for (const std::string flag : {"--no-window", ""}) {
    SCOPED_TRACE(flag);
    const auto dir = std::filesystem::temp_directory_path() / ("ef_nodisplay_" + std::to_string(::getpid()));
    // Both rounds use the same folder name. Clearing it first keeps an old screenshot from passing
    // for a new one.
    std::filesystem::remove_all(dir);
    std::string out;
    ASSERT_EQ(RunWithoutDisplay(flag + " --autoplay 1 --seed 1 --data-dir " + dir.string(), &out), 0) << out;
    // rfind with position 0 matches only at the very start: the notice must be the first thing
    // printed.
    EXPECT_EQ(out.rfind("No display could be opened: the bot plays 1 level(s) headless instead.\n", 0), 0u) << out;
    EXPECT_NE(out.find("level 1 won: "), std::string::npos) << out;
    const auto shot = dir / "screenshots" / "level-1.png";
    EXPECT_NE(out.find("screenshot of level 1: " + shot.string() + "\n"), std::string::npos) << out;
    std::ifstream png(shot, std::ios::binary);
    // Zeroed, so a missing or short file fails the comparison instead of reading stray memory. A
    // PNG file starts with one non-text byte and then the letters, hence the offset of 1 below.
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
