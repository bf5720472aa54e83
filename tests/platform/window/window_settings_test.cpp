// The window's remembered place: saved and read back, damage that falls
// back to the defaults with one warning, and places moved onto a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/files_test_util.h"
#include "platform/log/log.h"
#include "platform/window/window_settings.h"

namespace {

using platform::files_test::ReadRaw;
using platform::window::FitToDisplays;
using platform::window::LoadWindowPlacement;
using platform::window::SaveWindowPlacement;
using platform::window::WindowPlacement;

TEST(WindowSettings, WhatIsSavedIsReadBack) {
  platform::files_test::TempFolder dir;
  const auto file = dir.path() / "window.json";
  platform::log::Capture log;
  EXPECT_EQ(LoadWindowPlacement(file), WindowPlacement{}) << "no file: the defaults";
  for (const WindowPlacement& p : {WindowPlacement{{1280, 720}, glm::ivec2(-1900, 30), true},
                                   WindowPlacement{{500, 900}, std::nullopt, false}}) {
    SCOPED_TRACE(ReadRaw(file));
    ASSERT_TRUE(SaveWindowPlacement(file, p));
    EXPECT_EQ(LoadWindowPlacement(file), p);
  }
  EXPECT_TRUE(log.Lines().empty());
  // Atomic: nothing but the file itself is left in the folder.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"window.json"});
}

TEST(WindowSettings, ASymbolicLinkIsMovedAsideNotWrittenThrough) {
  platform::files_test::TempFolder dir;
  const auto file = dir.path() / "window.json";
  const auto elsewhere = dir.path() / "precious.txt";
  std::ofstream(elsewhere) << "keep me";
  std::filesystem::create_symlink(elsewhere, file);
  platform::log::Capture log;
  ASSERT_TRUE(SaveWindowPlacement(file, WindowPlacement{{900, 700}, glm::ivec2(10, 20), false}));
  EXPECT_EQ(ReadRaw(elsewhere), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "window.json.moved-aside"));
  EXPECT_EQ(LoadWindowPlacement(file).size, glm::ivec2(900, 700));
}

struct Damage {
  const char* name;
  std::string text;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class WindowSettingsDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(WindowSettingsDamaged, GiveTheDefaultsAndOneWarning) {
  platform::files_test::TempFolder dir;
  const auto file = dir.path() / "window.json";
  std::ofstream(file, std::ios::binary) << GetParam().text;
  platform::log::Capture log;
  EXPECT_EQ(LoadWindowPlacement(file), WindowPlacement{});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].rfind("WARNING: window settings ", 0), 0u) << log.Lines()[0];
}

const std::string kGood = R"({"width": 800, "height": 600, "x": 5, "y": 6, "fullscreen": false})";

INSTANTIATE_TEST_SUITE_P(
    Files, WindowSettingsDamaged,
    ::testing::Values(Damage{"Empty", ""},
                      Damage{"CutShort", kGood.substr(0, kGood.size() / 2)},
                      Damage{"Garbage", std::string("\x00\xff\x13\x37window", 10)},
                      Damage{"AList", "[800, 600]"},
                      Damage{"NoHeight", R"({"width": 800, "fullscreen": false})"},
                      Damage{"SizeAsText", R"({"width": "800", "height": 600, "fullscreen": false})"},
                      Damage{"SizeZero", R"({"width": 0, "height": 600, "fullscreen": false})"},
                      Damage{"SizeHuge", R"({"width": 800, "height": 99999999, "fullscreen": false})"},
                      Damage{"SizeFractional", R"({"width": 800.5, "height": 600, "fullscreen": false})"},
                      Damage{"XWithoutY", R"({"width": 800, "height": 600, "x": 4, "fullscreen": false})"},
                      Damage{"PositionFarAway", R"({"width": 800, "height": 600, "x": 4, "y": 1e12, "fullscreen": false})"},
                      Damage{"NoFullscreen", R"({"width": 800, "height": 600})"},
                      Damage{"FullscreenAsText", R"({"width": 800, "height": 600, "fullscreen": "yes"})"},
                      Damage{"TooLong", kGood + std::string(5000, ' ')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowSettings, AFolderWhereTheFileBelongsGivesTheDefaultsAndOneWarning) {
  platform::files_test::TempFolder dir;
  std::filesystem::create_directory(dir.path() / "window.json");
  platform::log::Capture log;
  EXPECT_EQ(LoadWindowPlacement(dir.path() / "window.json"), WindowPlacement{});
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(WindowSettings, APlaceOffEveryDisplayIsMovedOntoOne) {
  // Two side by side: 1920x1080 (usable to 1040 under a panel) and 1280x1024.
  const std::vector<glm::ivec4> displays = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  const struct {
    const char* name;
    WindowPlacement saved;
    WindowPlacement placed;
  } cases[] = {
      {"inside stays", {{768, 1024}, glm::ivec2(100, 10), false}, {{768, 1024}, glm::ivec2(100, 10), false}},
      {"hanging off the bottom comes up", {{768, 1024}, glm::ivec2(100, 500), false},
       {{768, 1024}, glm::ivec2(100, 16), false}},
      {"mostly on the second goes there", {{800, 600}, glm::ivec2(1800, 100), false},
       {{800, 600}, glm::ivec2(1920, 100), false}},
      {"on a display since unplugged: the middle of the first", {{800, 600}, glm::ivec2(5000, 3000), false},
       {{800, 600}, glm::ivec2(560, 220), false}},
      {"left of everything", {{800, 600}, glm::ivec2(-2000, 0), true}, {{800, 600}, glm::ivec2(560, 220), true}},
      {"larger than its display shrinks", {{3000, 2000}, glm::ivec2(0, 0), false},
       {{1920, 1040}, glm::ivec2(0, 0), false}},
      {"no place: only the size is fitted", {{768, 1200}, std::nullopt, false}, {{768, 1040}, std::nullopt, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPlacement got = FitToDisplays(c.saved, displays);
    EXPECT_EQ(got.size, c.placed.size);
    EXPECT_EQ(got.position, c.placed.position);
    EXPECT_EQ(got.fullscreen, c.placed.fullscreen);
  }
  EXPECT_EQ(FitToDisplays(cases[3].saved, {}), cases[3].saved) << "no display known: kept";
}

}  // namespace
