// A damaged or hostile profile must never stop the game from booting and
// running: each of these runs the real executable for 600 frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "game/persistence/clProfileFile.h"
#include "game/persistence/clProfileManagerDefs.h"

namespace {

using Data = clProfileManagerDefs::clData;

// Each case starts from a new profile and goes through the game's own encoder, so it differs from
// a good one only in what `change` touches.
std::vector<uint8_t> Encoded(const std::function<void(Data&)>& change) {
  Data d = clProfileManagerDefs::mNewData(0);
  change(d);
  return EncodeProfileData(d);
}

// The seed is fixed and the engine's output is set by the standard, so every run tests the same
// bytes. The caller asks for 908, the length of a whole profile, so size alone does not give the
// garbage away.
std::vector<uint8_t> Garbage(size_t n) {
  std::mt19937 gen(1234);
  std::vector<uint8_t> out(n);
  for (auto& b : out) b = static_cast<uint8_t>(gen());
  return out;
}

struct Case {
  const char* name;
  std::vector<uint8_t> bytes;
};

}  // namespace

TEST(DamagedProfileBoot, EveryHostileProfileBootsAndRuns600Frames) {
  const int32_t kMaxInt = std::numeric_limits<int32_t>::max();
  const Case cases[] = {
      {"level -5", Encoded([](Data& d) { d.pScore.pLevel = -5; })},
      {"level max", Encoded([&](Data& d) { d.pScore.pLevel = kMaxInt; })},
      {"tokens max", Encoded([](Data& d) { d.pShop.pTokens = std::numeric_limits<int64_t>::max(); })},
      {"upgrades max", Encoded([&](Data& d) {
         d.pIdleData.strengthLevel = kMaxInt;
         d.pIdleData.speedLevel = kMaxInt;
         d.pIdleData.skippingLevel = kMaxInt;
         d.pIdleData.offlineLevel = kMaxInt;
       })},
      {"version 9", Encoded([](Data& d) { d.pVersion = 9; })},
      {"30 bytes", [] {
         auto b = Encoded([](Data&) {});
         b.resize(30);
         return b;
       }()},
      {"0 bytes", {}},
      {"2000 bytes", [] {
         auto b = Encoded([](Data& d) { d.pScore.pLevel = 3; });
         b.resize(2000, 0xAB);
         return b;
       }()},
      {"random bytes", Garbage(908)},
  };
  const auto root = std::filesystem::temp_directory_path() / ("ef_damaged_" + std::to_string(::getpid()));
  for (const auto& c : cases) {
    // The pointer difference gives the case's index, which works only because `c` is a reference
    // into the array. A folder per case keeps one run's files from the next.
    const auto dir = root / std::to_string(&c - cases);
    std::filesystem::create_directories(dir);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // game starts.
    std::ofstream(dir / "profiles.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    std::string cmd = std::string(EMBERFALL_BINARY) + " --headless --frames 600 --data-dir " + dir.string() +
                      " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    // The status is the shell's. A game killed by a signal may show up as a signal or as an exit
    // code such as 139, so both checks are needed.
    ASSERT_TRUE(WIFEXITED(status)) << c.name << " did not exit normally";
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.name;
    std::error_code ec;
    // A whole profile is in place (an oversized one is only read, not rewritten).
    EXPECT_GE(std::filesystem::file_size(dir / "profiles.dat", ec), 908u) << c.name;
    // On failure file_size returns the largest value, which would pass the size check above; only
    // `ec` tells that the file is missing.
    EXPECT_FALSE(ec) << c.name;
  }
  std::filesystem::remove_all(root);
}
