// Killing the game at any moment must never cost the profile: the bot plays
// and saves while the process is killed with SIGKILL at random moments, and
// after every kill the profile loads whole — the state before a save or the
// one after it — with the level never going backwards.
//
// EMBERFALL_CRASH_KILLS sets the number of kills (scripts/crash-test asks for
// more), EMBERFALL_CRASH_SEED replays a run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/persistence/clProfileFile.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/clProfileManagerDefs.h"
#include "platform/files/data_dir.h"
#include "platform/files/temp_file.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace {

namespace fs = std::filesystem;
using Defs = clProfileManagerDefs;
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultKills = 40;  // each run is many times slower there
#else
constexpr int kDefaultKills = 200;
#endif

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the game headless on its own, output thrown away; returns its pid.
// `what` is "--autoplay" (N levels) or "--frames" (N frames).
pid_t StartGame(const fs::path& dir, const char* what, int n, unsigned seed) {
  // Everything the child needs is made before the fork: it only execs.
  const std::string count = std::to_string(n), s = std::to_string(seed), d = dir.string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(EMBERFALL_BINARY, EMBERFALL_BINARY, "--headless", what, count.c_str(), "--seed", s.c_str(),
            "--data-dir", d.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

int WaitExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The level a whole profile file holds; -1 while there is none to read.
int SavedLevel(const fs::path& file) {
  std::error_code ec;
  if (fs::file_size(file, ec) != Defs::cDATA_FILE_SIZE || ec) return -1;
  Defs::clData d = Defs::mNewData(0);
  return DecodeProfileData(ReadAll(file), d) ? d.pScore.pLevel : -1;
}

// The profile as the game itself would load it now, read in this process.
Defs::clData LoadWithTheGame(const fs::path& dir, bool* existed) {
  platform::SetDataDirOverride(dir);
  platform::Scene scene;
  clProfileManager* pm = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
  *existed = pm->pDataExists;
  Defs::clData d = pm->pData;
  platform::SetDataDirOverride({});
  return d;
}

}  // namespace

TEST(CrashSafety, KilledAtRandomMomentsTheProfileAlwaysLoadsWholeAndTheLevelNeverGoesBack) {
  const int kills = EnvInt("EMBERFALL_CRASH_KILLS", kDefaultKills);
  const unsigned seed = static_cast<unsigned>(EnvInt("EMBERFALL_CRASH_SEED", static_cast<int>(std::random_device{}())));
  SCOPED_TRACE("EMBERFALL_CRASH_SEED=" + std::to_string(seed));
  const fs::path dir = fs::temp_directory_path() / ("ef_crash_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct CleanUp {
    fs::path dir;
    ~CleanUp() {
      platform::log::SetStderr(true);
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } cleanUp{dir};

  // How long two whole levels take here, so kills fall all over boot, play
  // and the saves at the end of levels, whatever the build's speed.
  const fs::path probe = dir / "probe";
  fs::create_directories(probe);
  const auto t0 = Clock::now();
  ASSERT_EQ(WaitExit(StartGame(probe, "--autoplay", 2, 1)), 0);
  const auto twoLevels = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0);
  fs::remove_all(probe);

  const fs::path data = dir / "data";
  fs::create_directories(data);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int64_t> delay(0, twoLevels.count());
  const std::set<std::string> known = {"profiles.dat", "profiles.dat.bak", "sound.dat", "emberfall.lock",
                                       "emberfall.log", "analytics.jsonl", "analytics.jsonl.1"};
  // A temp file of one of the known files, left by a kill in a save.
  auto knownTemp = [&known](const std::string& name) {
    if (!platform::IsTempName(name)) return false;
    const std::string of = name.substr(0, name.rfind(".tmp."));
    return known.count(of) > 0 || of == "profiles.dat.bak";
  };

  bool saved = false;  // a profile has been on disk before
  int level = 0, finishedRuns = 0, midSave = 0;
  std::set<std::string> tempsSeen;
  platform::log::SetStderr(false);
  for (int i = 0; i < kills; ++i) {
    SCOPED_TRACE("kill " + std::to_string(i + 1));
    const pid_t pid = StartGame(data, "--autoplay", 1000, static_cast<unsigned>(i));
    ASSERT_GT(pid, 0);
    // A busier machine than the probe's plays slower than the delays
    // expect: every twentieth run first lives to the end of a level (its
    // save seen on disk, a minute at most), then dies at a random moment.
    if (i % 20 == 19) {
      const auto giveUp = Clock::now() + std::chrono::seconds(60);
      while (Clock::now() < giveUp && SavedLevel(data / "profiles.dat") <= level)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
    ::kill(pid, SIGKILL);
    if (WaitExit(pid) != -1) ++finishedRuns;  // it got to the end of its own accord

    const fs::path main = data / "profiles.dat";
    if (!fs::exists(main)) {
      ASSERT_FALSE(saved) << "the profile disappeared";
      continue;
    }
    saved = true;
    const std::vector<uint8_t> bytes = ReadAll(main);
    ASSERT_EQ(bytes.size(), Defs::cDATA_FILE_SIZE);
    Defs::clData fromFile = Defs::mNewData(0);
    ASSERT_TRUE(DecodeProfileData(bytes, fromFile));
    ASSERT_EQ(ClampProfileData(fromFile), 0) << "a saved value out of range";
    ASSERT_GE(fromFile.pScore.pLevel, level) << "the level went backwards";
    level = fromFile.pScore.pLevel;

    bool existed = false;
    const Defs::clData loaded = LoadWithTheGame(data, &existed);
    ASSERT_TRUE(existed);
    ASSERT_EQ(loaded, fromFile) << "the game reads something else than the file holds";
    ASSERT_EQ(ReadAll(main), bytes) << "loading a whole profile changed it";
    if (fs::exists(data / "sound.dat")) {
      ASSERT_EQ(fs::file_size(data / "sound.dat"), 2u);
    }
    // A new temp file of the profile left behind: this kill came in the
    // middle of a save (every start clears what earlier kills left).
    bool newTemp = false;
    for (const auto& entry : fs::directory_iterator(data)) {
      const std::string name = entry.path().filename().string();
      ASSERT_TRUE(known.count(name) || knownTemp(name)) << entry.path();
      if (knownTemp(name) && name.rfind("profiles.dat", 0) == 0 && tempsSeen.insert(name).second) newTemp = true;
    }
    if (newTemp) ++midSave;
  }
  EXPECT_EQ(finishedRuns, 0);
  EXPECT_GT(level, 0) << "no run lived to the end of a level: the kills prove nothing";

  // The game itself boots on what the kills left, to the main menu, and
  // keeps it: no repair was needed.
  const std::vector<uint8_t> left = ReadAll(data / "profiles.dat");
  ASSERT_EQ(WaitExit(StartGame(data, "--frames", 300, 99)), 0);
  EXPECT_EQ(ReadAll(data / "profiles.dat"), left);
  EXPECT_FALSE(fs::exists(data / "profiles.dat.damaged"));
  RecordProperty("kills", kills);
  RecordProperty("level", level);
  RecordProperty("killedMidSave", midSave);
  std::printf("%d kills, %d of them in the middle of a profile save; level %d reached\n", kills, midSave, level);
}
