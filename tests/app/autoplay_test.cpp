// The bot plays real levels through the touch input, headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/run_game.h"
#include "game/persistence/clProfileFile.h"
#include "platform/files/file_io.h"



TEST(Autoplay, OneLevelFromAnEmptyFolderPaysTheFirstEarningsAndEndsTheTutorial) {
  // The process id keeps test processes running side by side apart. The folder is cleared first
  // because a leftover profile would change the level and the balance.
  const auto dir = std::filesystem::temp_directory_path() / ("ef_autoplay_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::string out;
  ASSERT_EQ(RunGame("--headless --autoplay 1 --seed 1 --data-dir " + dir.string(), &out, false), 0) << out;
  // Earnings and balance are equal because the new profile starts with no tokens. The saved file
  // is then decoded too, so a balance printed but not stored fails.
  EXPECT_NE(out.find("level 1 won: earned 26500, balance 26500, "), std::string::npos) << out;
  auto bytes = platform::ReadFile(dir / "profiles.dat");
  ASSERT_TRUE(bytes);
  clProfileManagerDefs::clData data;
  ASSERT_TRUE(DecodeProfileData(*bytes, data));
  EXPECT_EQ(data.pScore.pLevel, 1);
  EXPECT_EQ(data.pShop.pTokens, 26500);
  EXPECT_FALSE(data.pTutorial);
  std::filesystem::remove_all(dir);
}
