// The city in the real game: the executable switched to the city walks its
// scavengers on the baked navigation mesh, and its picture is the city's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "app/run_game.h"
#include "platform/files/files_test_util.h"
#include "platform/render/image.h"

namespace {

struct Report {
  int scavengers = -1, withPath = -1, moved = -1;
  float distance = -1;
};

// The last "CITY: scavengers ..." line of a run.
Report LastReport(const std::string& out) {
  static const std::regex line(
      R"(CITY: scavengers (\d+), with a path (\d+), off their spawn points (\d+) \(([0-9.]+) units in all\))");
  Report r;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
    r.scavengers = std::stoi((*it)[1]);
    r.withPath = std::stoi((*it)[2]);
    r.moved = std::stoi((*it)[3]);
    r.distance = std::stof((*it)[4]);
  }
  return r;
}

TEST(CityRun, ScavengersWalkTheNavigationMeshForHalfAMinute) {
  platform::files_test::TempFolder dir;
  std::string out;
  ASSERT_EQ(RunGame("--headless --location city --frames 1800 --seed 4 --data-dir " + dir.path().string(), &out), 0)
      << out;
  EXPECT_NE(out.find("--location: activated location 1"), std::string::npos) << out;
  EXPECT_NE(out.find("NavSurface City: "), std::string::npos) << out;
  EXPECT_NE(out.find("NavSystem: first path found"), std::string::npos) << out;
  EXPECT_EQ(out.find("off the navigation mesh"), std::string::npos) << out;
  EXPECT_EQ(out.find("ERROR: Scavenger"), std::string::npos) << out;
  EXPECT_EQ(out.find("ERROR: NavSystem"), std::string::npos) << out;
  const Report r = LastReport(out);
  ASSERT_GT(r.scavengers, 0) << out;
  // Most have somewhere to go at any moment, and every one has left its point.
  EXPECT_GE(2 * r.withPath, r.scavengers) << out;
  EXPECT_EQ(r.moved, r.scavengers) << out;
  EXPECT_GT(r.distance, 10.0f * r.scavengers) << out;
}

// Share of the lower half of the picture that is street grey.
float StreetShare(const platform::render::Image& img) {
  int grey = 0, all = 0;
  for (int y = img.height / 2; y < img.height; y += 4)
    for (int x = 0; x < img.width; x += 4) {
      const auto p = img.At(x, y);
      ++all;
      const int r = p.r, g = p.g, b = p.b;
      if (std::abs(r - g) < 12 && b >= g && b - g < 20 && r > 35 && r < 120) ++grey;
    }
  return all ? static_cast<float>(grey) / all : 0;
}

TEST(CityRun, ThePictureShowsTheStreetsNotTheMeadow) {
  platform::files_test::TempFolder dir;
  const auto city = dir.path() / "city.png";
  const auto meadow = dir.path() / "meadow.png";
  std::string out;
  ASSERT_EQ(RunGame("--headless --render --location city --frames 120 --seed 4 --data-dir " + dir.path().string() +
                        " --screenshot " + city.string(),
                    &out),
            0)
      << out;
  std::string out2;
  ASSERT_EQ(RunGame("--headless --render --frames 120 --seed 4 --data-dir " + (dir.path() / "m").string() +
                        " --screenshot " + meadow.string(),
                    &out2),
            0)
      << out2;
  const auto a = platform::render::LoadImage(city);
  const auto b = platform::render::LoadImage(meadow);
  if (a.Empty() || b.Empty()) GTEST_SKIP() << "no offscreen GL context here";
  EXPECT_GT(StreetShare(a), 0.4f);
  EXPECT_LT(StreetShare(b), 0.1f);
}

}  // namespace
