// The developer switch --location: parsing, and the real executable
// showing the shelter and the market in a rendered frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/run_game.h"
#include "platform/files/files_test_util.h"
#include "platform/render/image.h"

namespace {

// Follows the --location switch from the parser to the running game. Parsing is checked directly,
// with accepted names, the empty default and the error for a bad or absent value. The other tests
// run the executable with a temporary data folder and then read its log for the activated
// location's index; for two locations a screenshot is also sampled for the colour of the level's
// meadow.
TEST(LocationSwitch, ParsesTheThreeLocationsAndRejectsOthers) {
  for (const char* name : {"shelter", "market", "city"}) {
    auto r = app::ParseCommandLine({"--location", name});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.location, name);
  }
  EXPECT_EQ(app::ParseCommandLine({}).options.location, "");
  auto bad = app::ParseCommandLine({"--location", "moon"});
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.error.find("--location takes shelter, market or city, not 'moon'"), std::string::npos) << bad.error;
  EXPECT_FALSE(app::ParseCommandLine({"--location"}).ok());
  EXPECT_NE(app::UsageText().find("--location L"), std::string::npos);
}

// Reads the whole log that a finished run left in its data folder; a log that can't be opened
// gives an empty string.
std::string ReadLog(const std::filesystem::path& dir) {
  std::ifstream in(dir / "emberfall.log");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Share of the lower quarter of the picture that is grass green: the level's
// meadow is, neither location's ground is.
double GreenShareOfTheGround(const platform::render::Image& img) {
  int green = 0, total = 0;
  // Samples one pixel in 16, every fourth in both directions, which is enough for a share. For a
  // height of 1024 it starts at row 768.
  for (int y = img.height * 3 / 4; y < img.height; y += 4)
    for (int x = 0; x < img.width; x += 4) {
      const auto p = img.At(x, y);
      ++total;
      // Green must lead both other channels by more than 30, so (60, 120, 50) counts while a
      // greyish (120, 125, 118) does not.
      if (p.g > p.r + 30 && p.g > p.b + 30) ++green;
    }
  // With nothing sampled the result is 1.0, so a picture without pixels fails the upper limit in
  // the test below.
  return total ? static_cast<double>(green) / total : 1.0;
}

// The parameter is the location's name as typed on the command line.
class LocationRun : public ::testing::TestWithParam<const char*> {};

TEST_P(LocationRun, TheExecutableShowsTheLocationAndExitsCleanly) {
  platform::files_test::TempFolder dir;
  const std::filesystem::path shot = dir / "s.png";
  std::string out;
  const std::string args = std::string("--headless --location ") + GetParam() + " --frames 600 --screenshot " +
                           shot.string() + " --data-dir " + (dir / "data").string();
  ASSERT_EQ(RunGame(args, &out), 0) << out;
  const std::string log = ReadLog(dir / "data");
  // The log gives an index, not the name: shelter is 0, market 2, and the city, tested separately,
  // 1.
  const char* index = std::string(GetParam()) == "shelter" ? "0" : "2";
  EXPECT_NE(log.find(std::string("--location: activated location ") + index), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  // A run can succeed without writing a picture when no GL context is available. The exit code and
  // log have been checked by now, so only the picture part is skipped.
  if (!std::filesystem::exists(shot)) GTEST_SKIP() << "no offscreen GL context here: " << out;
  const platform::render::Image img = platform::render::LoadImage(shot);
  ASSERT_FALSE(img.Empty());
  EXPECT_LT(GreenShareOfTheGround(img), 0.05) << "the level's meadow is in view, not the location";
}

INSTANTIATE_TEST_SUITE_P(ShelterAndMarket, LocationRun, ::testing::Values("shelter", "market"));

TEST(LocationSwitch, TheCityIsAcceptedAndActivated) {
  platform::files_test::TempFolder dir;
  std::string out;
  ASSERT_EQ(RunGame("--headless --location city --frames 120 --data-dir " + (dir / "data").string(), &out), 0) << out;
  EXPECT_NE(ReadLog(dir / "data").find("--location: activated location 1"), std::string::npos);
}

TEST(LocationSwitch, WithoutItNoLocationIsActivated) {
  platform::files_test::TempFolder dir;
  std::string out;
  ASSERT_EQ(RunGame("--headless --frames 120 --data-dir " + (dir / "data").string(), &out), 0) << out;
  EXPECT_EQ(ReadLog(dir / "data").find("--location"), std::string::npos);
}

}  // namespace
