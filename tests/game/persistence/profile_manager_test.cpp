// The profile manager: creating and loading the file, repairing damaged
// files, and the accessors.
#include "game/persistence/clProfileManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/persistence/clProfileFile.h"
#include "game/persistence/profile_test_util.h"
#include "platform/files/files_test_util.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/scene.h"

namespace {

namespace fs = std::filesystem;
using Defs = clProfileManagerDefs;
using platform::files_test::ReadRaw;
using platform::files_test::WriteRaw;
using profile_test::AsBytes;
using profile_test::AsString;
using profile_test::kCreationTicks;

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// A sane, well-played profile.
Defs::clData PlayedRecord(int32_t level, int64_t tokens) {
  // Its times all lie before kCreationTicks, the fixed clock's time, so a stamp that came from the
  // file can be told from one that was newly made.
  Defs::clData d = Defs::mNewData(kCreationTicks - 5000);
  d.pTutorial = false;
  d.pPrefs.pLanguage = 2;
  d.pScore.pBest = 99;
  d.pScore.pPrevious = 80;
  d.pScore.pCurrent = 42;
  d.pScore.pLevel = level;
  d.pShop.pTokens = tokens;
  d.pShop.pProduct[5] = true;
  // These levels, like the construct level below, are inside the clamp limits, so the record loads
  // without a warning unless the caller passes a level or tokens that are out of range.
  d.pIdleData = {3, 4, 5, 6, 2, kCreationTicks - 9000};
  d.pGameResources.things[2] = 8;
  d.pConstructsData[1] = {2, 30, kCreationTicks - 1000};
  d.pRate.pCount = 4;
  return d;
}

// The record as the exact text a file should hold, ready to compare with ReadRaw or to plant with
// WriteRaw.
std::string Encoded(const Defs::clData& d) { return AsString(EncodeProfileData(d)); }

class ProfileManagerTest : public testing::Test {
 protected:
  // The clock has to be fixed before a manager exists, because a new profile is stamped with the
  // current time and the tests compare whole records and files.
  ProfileManagerTest() { folder_.FixClock(scene_); }
  // A manager made the way the boot loader makes it: it loads or creates the file at once.
  clProfileManager& Launch() {
    // May be called more than once in a test. Each call adds another manager that reads the file
    // afresh, which stands for the next start of the game; earlier managers keep their own record
    // in memory.
    return *scene_.CreateObject("ProfileManager").AddComponent<clProfileManager>();
  }
  // A manager that has not run its creation, pointed at the test file.
  clProfileManager& Unstarted() {
    platform::Object& o = scene_.CreateObject("ProfileManager");
    // Switched off before the component is added, so creation does not run and nothing is read or
    // written yet. The path and the starting record, which creation would provide, are therefore
    // filled in below, and the test can call mLoadData itself and see its result.
    o.SetActive(false);
    auto& m = *o.AddComponent<clProfileManager>();
    m.pFilePath = folder_.Main();
    m.pData = Defs::mNewData(kCreationTicks);
    return m;
  }
  Defs::clData FileData() const {
    // The two flags that are not stored, pNewBest and pActive, keep the values of this starting
    // record, so they say nothing about the file.
    Defs::clData d = Defs::mNewData(0);
    const std::string raw = ReadRaw(folder_.Main());
    EXPECT_EQ(raw.size(), 908u);
    EXPECT_TRUE(DecodeProfileData(AsBytes(raw), d));
    return d;
  }

  // Declared before the scene and so destroyed after it: the folder and its clock outlive the
  // managers that use them.
  profile_test::ProfileFolder folder_;
  platform::Scene scene_;
};

TEST_F(ProfileManagerTest, FirstLaunchWritesANewProfileAtOnce) {
  platform::log::Capture capture;
  clProfileManager& m = Launch();
  // Tells whether a main file was there at launch, not whether the record is usable; a damaged
  // file still counts as existing.
  EXPECT_FALSE(m.pDataExists);
  EXPECT_EQ(m.pFilePath, folder_.Main());
  EXPECT_EQ(m.pData, Defs::mNewData(kCreationTicks));
  EXPECT_EQ(ReadRaw(folder_.Main()), Encoded(Defs::mNewData(kCreationTicks)));
  // There was no earlier file to keep, so the first write leaves no backup.
  EXPECT_FALSE(fs::exists(folder_.Backup()));
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ProfileManagerTest, TheTemplateMakesAManagerThatLoadsOnCreation) {
  WriteRaw(folder_.Main(), Encoded(PlayedRecord(12, 500)));
  platform::Object* o = scene_.Instantiate("Managers/ProfileManager");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Name(), "ProfileManager");
  auto* m = o->GetComponent<clProfileManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->pDataExists);
  // The level can only have come from the planted file, so the template's manager was active and
  // loaded during Instantiate.
  EXPECT_EQ(m->mGetLevel(), 12);
}

TEST_F(ProfileManagerTest, AnExistingFileIsLoadedAndLeftAsItIs) {
  const Defs::clData played = PlayedRecord(12, 500);
  WriteRaw(folder_.Main(), Encoded(played));
  platform::log::Capture capture;
  clProfileManager& m = Launch();
  EXPECT_TRUE(m.pDataExists);
  EXPECT_EQ(m.pData, played);
  // Loading a whole file writes nothing: the bytes are unchanged, and no backup appears, as a save
  // would have made one.
  EXPECT_EQ(ReadRaw(folder_.Main()), Encoded(played));
  EXPECT_FALSE(fs::exists(folder_.Backup()));
  EXPECT_TRUE(capture.Lines().empty());
}

// The main file is missing beside a backup: what a run killed between
// moving a damaged main file aside and the next save leaves.
struct MissingMainCase {
  const char* name;
  // Puts the backup in place; the main file stays absent.
  std::function<void(const fs::path& backup)> plant;
  std::function<Defs::clData()> expected;
  const char* line;  // the one log line, after "WARNING: clProfiles::mLoadData -> <main> "
};

// Builds an expected record by starting from the new profile and changing only what the case is
// about, so unnamed fields have to hold their new-profile values.
Defs::clData NewRecordWith(const std::function<void(Defs::clData&)>& change) {
  Defs::clData d = Defs::mNewData(kCreationTicks);
  change(d);
  return d;
}

// What the first 30 bytes of a record hold: version, tutorial, preferences
// and scores; tokens, characters and all later fields stay new.
Defs::clData First30BytesOf(const Defs::clData& from) {
  return NewRecordWith([&](Defs::clData& d) {
    d.pVersion = from.pVersion;
    d.pTutorial = from.pTutorial;
    d.pPrefs = from.pPrefs;
    d.pScore = from.pScore;
  });
}

TEST_F(ProfileManagerTest, AMissingMainFileIsTakenFromTheBackupAndTheBackupIsNeverLost) {
  const Defs::clData played = PlayedRecord(7, 777);
  // The lambdas hold `played` by reference, which is fine because the table does not outlive this
  // test.
  const MissingMainCase cases[] = {
      {"whole backup", [&](const fs::path& b) { WriteRaw(b, Encoded(played)); }, [&] { return played; },
       "is missing; using the backup "},
      {"backup cut after byte 30", [&](const fs::path& b) { WriteRaw(b, Encoded(played).substr(0, 30)); },
       [&] { return First30BytesOf(played); }, "is missing and the backup "},
  };
  for (const MissingMainCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.plant(folder_.Backup());
    // Read back from disk instead of built again, so the later comparison also covers the cut
    // backup, which is not a whole record.
    const std::string backupBefore = ReadRaw(folder_.Backup());
    platform::log::Capture capture;
    clProfileManager& m = Launch();
    // Stays false even though the record came from a backup, because the main file itself was
    // missing.
    EXPECT_FALSE(m.pDataExists);
    EXPECT_EQ(m.pData, c.expected());
    ASSERT_EQ(capture.Lines().size(), 1u);
    // rfind with position 0 looks only at the start of the line, so this is a prefix test; what
    // follows the prefix is left open.
    EXPECT_EQ(capture.Lines()[0].rfind("WARNING: clProfiles::mLoadData -> " + folder_.Main().string() + " " + c.line, 0),
              0u)
        << capture.Lines()[0];
    // The main file is whole again at once; the backup is as it was.
    EXPECT_EQ(ReadRaw(folder_.Main()), Encoded(c.expected()));
    // The write that restores the main file must not move anything into the backup, or the only
    // surviving copy would be at risk.
    EXPECT_EQ(ReadRaw(folder_.Backup()), backupBefore);
    // Saving on keeps what was loaded in the backup, never a new profile.
    m.mSetLevel(m.mGetLevel() + 1);
    ASSERT_TRUE(m.mSaveData());
    EXPECT_EQ(ReadRaw(folder_.Backup()), Encoded(c.expected()));
    // Both cases load level 7, the cut one too, since the scores lie within the first 30 bytes.
    // One step up gives 8.
    EXPECT_EQ(FileData().pScore.pLevel, 8);
    // Both files go, so the next case again starts without a main file and with only the backup it
    // plants.
    fs::remove(folder_.Main());
    fs::remove(folder_.Backup());
  }
}

TEST_F(ProfileManagerTest, AMissingMainFileBesideABackupThatCannotBeReadStartsANewProfile) {
  // A folder with something in it cannot be read as a file, and a plain remove cannot delete it
  // either.
  fs::create_directories(folder_.Backup() / "inside");
  clProfileManager& m = Launch();
  EXPECT_FALSE(m.pDataExists);
  EXPECT_EQ(m.pData, Defs::mNewData(kCreationTicks));
  EXPECT_EQ(ReadRaw(folder_.Main()), Encoded(Defs::mNewData(kCreationTicks)));
  EXPECT_TRUE(fs::is_directory(folder_.Backup() / "inside"));
}

TEST_F(ProfileManagerTest, AnObstacleAtTheBackupOrAnOldTempNameDoesNotStopSaving) {
  clProfileManager& m = Launch();
  // Non-empty folders now stand at the backup's name and at both temporary names, so neither
  // renaming a file over them nor a plain remove can clear the way.
  for (const char* name : {"profiles.dat.bak", "profiles.dat.tmp", "profiles.dat.bak.tmp"})
    fs::create_directories(folder_.path() / name / "inside");
  platform::log::Capture capture;
  // Several saves in a row, each with its own level, prove that the new record reaches the main
  // file each time and not just once.
  for (int32_t level = 1; level <= 3; ++level) {
    m.mSetLevel(level);
    EXPECT_TRUE(m.mSaveData());
    EXPECT_EQ(FileData().pScore.pLevel, level);
  }
  EXPECT_EQ(m.pSaveError, 0);
  EXPECT_EQ(capture.Count("ERROR: "), 0u);
  // One warning for each of the three saves: a backup that cannot be kept is reported but does not
  // count as a failed save.
  EXPECT_EQ(capture.Count("WARNING: backup " + folder_.Backup().string() + " not kept: "), 3u);
}

TEST_F(ProfileManagerTest, EverySaveKeepsThePreviousFileAsTheBackup) {
  clProfileManager& m = Launch();
  // Kept as raw bytes, because the backup has to be the previous file itself and not merely an
  // equal record.
  const std::string first = ReadRaw(folder_.Main());
  m.mSetLevel(3);
  ASSERT_TRUE(m.mSaveData());
  EXPECT_EQ(ReadRaw(folder_.Backup()), first);
  EXPECT_EQ(FileData().pScore.pLevel, 3);
  m.mSetLevel(4);
  ASSERT_TRUE(m.mSaveData());
  EXPECT_EQ(FileData().pScore.pLevel, 4);
  Defs::clData backup;
  ASSERT_TRUE(DecodeProfileData(AsBytes(ReadRaw(folder_.Backup())), backup));
  // The backup trails by exactly one save: the main file holds level 4, the backup level 3, and
  // the first file is gone.
  EXPECT_EQ(backup.pScore.pLevel, 3);
  EXPECT_FALSE(fs::exists(folder_.path() / "profiles.dat.tmp"));
}

TEST_F(ProfileManagerTest, AFailedSaveIsLoggedAndLeavesTheRecord) {
  clProfileManager& m = Launch();
  // The folder "gone" does not exist, so the file cannot be created and the system reports ENOENT.
  m.pFilePath = folder_.path() / "gone" / "profiles.dat";
  m.mSetLevel(9);
  // A failed save must leave the record in memory as it was, level 9 included, so that a later
  // save can still write it.
  const Defs::clData before = m.pData;
  platform::log::Capture capture;
  EXPECT_EQ(m.pSaveError, 0);
  EXPECT_FALSE(m.mSaveData());
  EXPECT_EQ(m.pData, before);
  EXPECT_EQ(capture.Count("clProfiles::mSaveData -> Exception: "), 1u);
  // Set only by a line with the right prefix, so the reason has to stand in the same line as the
  // error and not just somewhere in the log.
  bool reasonGiven = false;
  for (const std::string& line : capture.Lines())
    if (line.rfind("ERROR: clProfiles::mSaveData -> Exception: ", 0) == 0)
      reasonGiven = line.find("No such file or directory") != std::string::npos;
  EXPECT_TRUE(reasonGiven);
  // The first failure is what the player is told about.
  EXPECT_EQ(m.pSaveError, ENOENT);
  EXPECT_NE(m.pSaveErrorText.find("No such file or directory"), std::string::npos) << m.pSaveErrorText;
  // The target is now the folder itself, so this save fails as well, yet the code kept from the
  // first failure must not be overwritten.
  m.pFilePath = folder_.path();
  EXPECT_FALSE(m.mSaveData());
  EXPECT_EQ(m.pSaveError, ENOENT);
}

TEST_F(ProfileManagerTest, AStoredVersionIsKeptAsItIs) {
  Defs::clData d = PlayedRecord(12, 500);
  d.pVersion = 9;
  WriteRaw(folder_.Main(), Encoded(d));
  clProfileManager& m = Launch();
  EXPECT_EQ(m.pData.pVersion, 9);
  EXPECT_EQ(m.mGetLevel(), 12);  // read with the one layout there is
  ASSERT_TRUE(m.mSaveData());
  // The length 4 is needed because the literal contains zero bytes; without it the string would
  // end after the first byte.
  EXPECT_EQ(ReadRaw(folder_.Main()).substr(0, 4), std::string("\x09\x00\x00\x00", 4));
}

TEST_F(ProfileManagerTest, OutOfRangeValuesInTheFileAreClampedAndTheRestSurvives) {
  // A level below its range beside a token balance at the very top of its range: the first has to
  // be clamped, the second has to stay.
  Defs::clData d = PlayedRecord(-5, kInt64Max);
  d.pIdleData.strengthLevel = d.pIdleData.speedLevel = d.pIdleData.skippingLevel = d.pIdleData.offlineLevel =
      kInt32Max;
  d.pVersion = 9;
  WriteRaw(folder_.Main(), Encoded(d));
  platform::log::Capture capture;
  clProfileManager& m = Launch();

  EXPECT_EQ(m.mGetLevel(), 0);
  const Defs::stIdleData idle = m.mGetIdleData();
  EXPECT_EQ(idle.strengthLevel, 50);
  EXPECT_EQ(idle.speedLevel, 50);
  EXPECT_EQ(idle.skippingLevel, 50);
  EXPECT_EQ(idle.offlineLevel, 50);
  for (const char* field : {"pScore.pLevel -5", "pIdleData.strengthLevel 2147483647",
                            "pIdleData.speedLevel 2147483647", "pIdleData.skippingLevel 2147483647",
                            "pIdleData.offlineLevel 2147483647"})
    EXPECT_EQ(capture.Count(std::string("WARNING: clProfiles::mLoadData -> ") + field), 1u) << field;
  // Level and four idle levels make five. A sixth line would mean that the tokens, the version or
  // another sound value had been touched.
  EXPECT_EQ(capture.Lines().size(), 5u);

  // What the player earned is still there.
  EXPECT_EQ(m.mGetShopTokens(), kInt64Max);
  EXPECT_EQ(m.pData.pVersion, 9);
  EXPECT_EQ(m.mGetBest(), 99);
  EXPECT_TRUE(m.mGetShopPurchaseState(5));
  EXPECT_EQ(m.mGetGameResources()[2], 8);
  EXPECT_EQ(m.mGetGameConstruct(1), (Defs::stConstructData{2, 30, kCreationTicks - 1000}));
  EXPECT_EQ(idle.targetLevel, 2);
  EXPECT_EQ(idle.lastSession, kCreationTicks - 9000);
  // A full balance does not wrap when more is earned.
  m.mAddShopTokens(1000);
  EXPECT_EQ(m.mGetShopTokens(), kInt64Max);
}

TEST_F(ProfileManagerTest, TheHighestLevelIsInRangeAndLoadsAsItIs) {
  WriteRaw(folder_.Main(), Encoded(PlayedRecord(kInt32Max, 0)));
  platform::log::Capture capture;
  clProfileManager& m = Launch();
  EXPECT_EQ(m.mGetLevel(), kInt32Max);
  EXPECT_TRUE(capture.Lines().empty());
}

// --- Damaged files -------------------------------------------------------

enum class Outcome { kFromMain, kFromBackup, kPartial, kFresh };

// The outcome names where the record comes from: kFromMain is a main file of at least 908 bytes,
// kFromBackup replaces a short or unreadable one, kPartial keeps the leading fields of a short
// file without a backup, and kFresh starts over when there is nothing to keep.
struct DamagedCase {
  const char* name;
  std::function<std::string()> content;  // of the main file; nullptr: the main file is a folder
  // Whether kBackupRecord is planted as the backup before loading.
  bool backup;
  Outcome outcome;
  // kPartial: the record the cut file gives (nullptr: garbage, only in range).
  std::function<Defs::clData()> partial = nullptr;
};

// Random bytes that are the same on each run for a given seed. The layout has no checksum, so 908
// such bytes are accepted as a record and only the range checks act on them.
std::string Garbage(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// The record the damaged main file was cut from, and the one in the backup.
const Defs::clData kMainRecord = PlayedRecord(12, 1200);
// Differs from kMainRecord in level and tokens, so a loaded record shows which of the two files it
// came from.
const Defs::clData kBackupRecord = PlayedRecord(7, 777);

// Works in both directions: sizes under 908 cut the record short, larger ones append filler after
// it. Cut(909) is the whole record plus one extra byte.
std::string Cut(size_t size) {
  std::string s = Encoded(kMainRecord);
  s.resize(size, '\xEE');  // past 908: junk after a whole record
  return s;
}

// Length decides. 907 bytes are damaged, while 908 or more load from the main file even when a
// backup stands beside it; the pairs with and without a backup pin this down. The backup counts
// only when the main file is short or cannot be read.
const DamagedCase kDamagedCases[] = {
    {"Empty", [] { return Cut(0); }, false, Outcome::kFresh},
    {"EmptyWithBackup", [] { return Cut(0); }, true, Outcome::kFromBackup},
    {"Size30", [] { return Cut(30); }, false, Outcome::kPartial, [] { return First30BytesOf(kMainRecord); }},
    {"Size30WithBackup", [] { return Cut(30); }, true, Outcome::kFromBackup},
    {"Size907", [] { return Cut(907); }, false, Outcome::kPartial,
     [] {
       Defs::clData d = kMainRecord;  // all but the last construct's time, cut short
       // The file ends one byte before this 8-byte field does. The field must fall back to its
       // new-profile value as a whole and not be put together from the seven bytes that are there.
       d.pConstructsData[39].lastSession = kCreationTicks;
       return d;
     }},
    {"Size907WithBackup", [] { return Cut(907); }, true, Outcome::kFromBackup},
    {"Size909", [] { return Cut(909); }, false, Outcome::kFromMain},
    {"Size909WithBackup", [] { return Cut(909); }, true, Outcome::kFromMain},
    {"Size2000", [] { return Cut(2000); }, false, Outcome::kFromMain},
    {"Size2000WithBackup", [] { return Cut(2000); }, true, Outcome::kFromMain},
    {"ShortGarbage", [] { return Garbage(500, 1); }, false, Outcome::kPartial},
    {"ShortGarbageWithBackup", [] { return Garbage(500, 2); }, true, Outcome::kFromBackup},
    {"Garbage908", [] { return Garbage(908, 3); }, false, Outcome::kFromMain},
    {"Garbage908WithBackup", [] { return Garbage(908, 4); }, true, Outcome::kFromMain},
    {"Garbage2000", [] { return Garbage(2000, 5); }, false, Outcome::kFromMain},
    {"Unreadable", nullptr, false, Outcome::kFresh},
    {"UnreadableWithBackup", nullptr, true, Outcome::kFromBackup},
};

// gtest finds this by the argument's type, so it has to stay in the same namespace as DamagedCase.
// Without it a failure would print the struct's raw bytes in place of its name.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// Adds the table's parameter to the usual fixture, so each row runs with its own folder and scene.
class ProfileDamagedFile : public ProfileManagerTest, public testing::WithParamInterface<DamagedCase> {};

// The check for records made from garbage, whose exact values no row spells out. The limits are
// those that ClampProfileData enforces, so a change to a limit there has to be made here too.
void ExpectInRange(const Defs::clData& d) {
  EXPECT_GE(d.pScore.pLevel, 0);
  EXPECT_GE(d.pShop.pTokens, 0);
  EXPECT_GE(d.pShop.pIndex, 0);
  EXPECT_LE(d.pShop.pIndex, 24);
  EXPECT_GE(d.pPrefs.pLanguage, 0);
  EXPECT_LE(d.pPrefs.pLanguage, 5);
  // Only a lower limit is checked for this index.
  EXPECT_GE(d.pShelterData.objectiveIndex, 0);
  for (int32_t v : {d.pIdleData.strengthLevel, d.pIdleData.speedLevel, d.pIdleData.skippingLevel,
                    d.pIdleData.offlineLevel}) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 50);
  }
  for (const Defs::stConstructData& c : d.pConstructsData) {
    EXPECT_GE(c.level, 0);
    EXPECT_LE(c.level, 99);
    EXPECT_GE(c.stash, 0);
  }
}

TEST_P(ProfileDamagedFile, LoadsWhatIsUsableAndLosesNothing) {
  const DamagedCase& c = GetParam();
  // An empty std::function throws when called, so the folder cases have to be told apart first.
  const std::string content = c.content ? c.content() : std::string();
  if (c.content) {
    WriteRaw(folder_.Main(), content);
  } else {
    fs::create_directory(folder_.Main());  // exists, but cannot be read as a file
    WriteRaw(folder_.Main() / "inside", "keep me");
  }
  if (c.backup) WriteRaw(folder_.Backup(), Encoded(kBackupRecord));

  platform::log::Capture capture;
  // An unstarted manager, so that the load below is the only one: its result can be checked, and
  // all it logs falls within the capture.
  clProfileManager& m = Unstarted();
  // True when a whole record was found, in the main file or the backup; false when the result is a
  // partial or a new profile.
  const bool loaded = m.mLoadData();

  switch (c.outcome) {
    case Outcome::kFromMain:
      EXPECT_TRUE(loaded);
      // Holds for the rows cut from kMainRecord, whose first 908 bytes are intact. Garbage rows
      // skip the exact comparison and get only the range check.
      if (content.substr(0, 908) == Encoded(kMainRecord).substr(0, 908)) {
        EXPECT_EQ(m.pData, kMainRecord);
      }
      ExpectInRange(m.pData);
      // Nothing is written on load; the file keeps its length until the next save.
      EXPECT_EQ(ReadRaw(folder_.Main()), content);
      // A file that is merely too long is not damaged, so no copy is set aside.
      EXPECT_FALSE(fs::exists(folder_.Damaged()));
      if (content.size() > 908) {
        EXPECT_EQ(capture.Count("has more than 908 bytes"), 1u);
      }
      ASSERT_TRUE(m.mSaveData());
      // The next save writes just the record, which drops the extra bytes: a 2000-byte file
      // shrinks to 908.
      EXPECT_EQ(ReadRaw(folder_.Main()).size(), 908u);
      break;
    case Outcome::kFromBackup:
      EXPECT_TRUE(loaded);
      EXPECT_EQ(m.pData, kBackupRecord);
      // The main file is whole again, and the backup is still the good copy.
      EXPECT_EQ(ReadRaw(folder_.Main()), Encoded(kBackupRecord));
      // Restoring the main file must not push the damaged one into the backup's place, which would
      // destroy the good copy.
      EXPECT_EQ(ReadRaw(folder_.Backup()), Encoded(kBackupRecord));
      EXPECT_EQ(capture.Count("WARNING: clProfiles::mLoadData -> using the backup"), 1u);
      break;
    case Outcome::kPartial:
      EXPECT_FALSE(loaded);
      if (c.partial) {
        // The expected record is known only for the cut rows; the garbage row leaves it out and
        // relies on the range check below.
        EXPECT_EQ(m.pData, c.partial());
      }
      ExpectInRange(m.pData);
      // What was saved from the short file is written back at once as a whole record, so the next
      // launch finds a sound main file.
      EXPECT_EQ(ReadRaw(folder_.Main()), Encoded(m.pData));
      EXPECT_EQ(capture.Count("WARNING: clProfiles::mLoadData -> no usable backup; keeping the fields in its first "),
                1u);
      break;
    case Outcome::kFresh:
      EXPECT_FALSE(loaded);
      EXPECT_EQ(m.pData, Defs::mNewData(kCreationTicks));
      // The new profile is on disk as soon as loading ends, without waiting for a save.
      EXPECT_EQ(ReadRaw(folder_.Main()), Encoded(Defs::mNewData(kCreationTicks)));
      EXPECT_EQ(capture.Count("WARNING: clProfiles::mLoadData -> no usable backup; starting a new profile"), 1u);
      break;
  }

  if (c.outcome != Outcome::kFromMain) {
    // The damaged file is kept, byte for byte, before anything replaced it.
    if (c.content) {
      EXPECT_EQ(ReadRaw(folder_.Damaged()), content);
      EXPECT_EQ(capture.Count("WARNING: clProfiles::mLoadData -> Exception: " + folder_.Main().string() + " has " +
                              std::to_string(content.size()) + " bytes, fewer than 908"),
                1u);
    } else {
      // The folder is moved aside with its contents, which shows that even an unreadable main file
      // is kept and not deleted.
      EXPECT_EQ(ReadRaw(folder_.Damaged() / "inside"), "keep me");
      EXPECT_EQ(capture.Count("cannot be read"), 1u);
    }
    EXPECT_EQ(capture.Count("WARNING: clProfiles::mLoadData -> kept the damaged file as " +
                            folder_.Damaged().string()),
              1u);
    // The repair writes the main file anew, and no temporary file may be left behind.
    EXPECT_FALSE(fs::exists(folder_.path() / "profiles.dat.tmp"));
  }
  // Every warning or error goes to the log with its prefix.
  for (const std::string& line : capture.Lines())
    EXPECT_TRUE(line.rfind("WARNING: ", 0) == 0 || line.rfind("ERROR: ", 0) == 0) << line;
}

// The row's name becomes part of the test's name, and gtest accepts only letters, digits and
// underscores there, without duplicates; new rows have to keep to that.
INSTANTIATE_TEST_SUITE_P(ProfileFiles, ProfileDamagedFile, testing::ValuesIn(kDamagedCases),
                         [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST_F(ProfileManagerTest, ADamagedFileAtLaunchIsRepairedAndCountsAsExisting) {
  WriteRaw(folder_.Main(), Cut(30));
  clProfileManager& m = Launch();
  // True although the file was cut short and mLoadData returns false for such a file: the flag
  // records that a main file was present.
  EXPECT_TRUE(m.pDataExists);
  EXPECT_EQ(m.pData, First30BytesOf(kMainRecord));
  EXPECT_EQ(ReadRaw(folder_.Damaged()), Cut(30));
  EXPECT_EQ(ReadRaw(folder_.Main()).size(), 908u);
}

// --- Accessors -----------------------------------------------------------

struct SaveCase {
  const char* name;
  std::function<void(clProfileManager&)> act;
  // Whether the call alone writes the file, without mSaveData.
  bool saves;
};

// Preferences and rate calls write at once; mGetRate does too, even though it reads like a plain
// getter, because it counts each request. The others change only the record in memory, and the
// caller has to save.
const SaveCase kSaveCases[] = {
    {"mSetPrefsLanguage", [](clProfileManager& m) { m.mSetPrefsLanguage(4); }, true},
    {"mSetVibration", [](clProfileManager& m) { m.mSetVibration(false); }, true},
    {"mGetRate", [](clProfileManager& m) { m.mGetRate(); }, true},
    {"mSetRate accepted", [](clProfileManager& m) { m.mSetRate(1); }, true},
    {"mSetRate declined", [](clProfileManager& m) { m.mSetRate(2); }, true},
    {"mSetRate other", [](clProfileManager& m) { m.mSetRate(7); }, true},
    {"mSetTutorial", [](clProfileManager& m) { m.mSetTutorial(false); }, false},
    {"mSetScore", [](clProfileManager& m) { m.mSetScore(5); }, false},
    {"mSetBossLevel", [](clProfileManager& m) { m.mSetBossLevel(5); }, false},
    {"mAddShopTokens", [](clProfileManager& m) { m.mAddShopTokens(5); }, false},
    {"mSetShopTokens", [](clProfileManager& m) { m.mSetShopTokens(5); }, false},
    {"mDecShopTokens", [](clProfileManager& m) { m.mDecShopTokens(5); }, false},
    {"mSetShopIndex", [](clProfileManager& m) { m.mSetShopIndex(5); }, false},
    {"mSetShopData", [](clProfileManager& m) { m.mSetShopData(m.mGetShopData()); }, false},
    {"mSetIdleData", [](clProfileManager& m) { m.mSetIdleData(m.mGetIdleData()); }, false},
    {"mSetGameResources", [](clProfileManager& m) { m.mSetGameResources(m.pData.pGameResources); }, false},
    {"mSetShelterData", [](clProfileManager& m) { m.mSetShelterData(m.mGetShelterData()); }, false},
    {"mSetMarketData", [](clProfileManager& m) { m.mSetMarketData(m.mGetMarketData()); }, false},
    {"mSetGameConstruct", [](clProfileManager& m) { m.mSetGameConstruct(0, {1, 2, 3}); }, false},
};

TEST_F(ProfileManagerTest, OnlyTheMarkedAccessorsSaveByThemselves) {
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(c.name);
    clProfileManager& m = Launch();
    // An unsaved change elsewhere in the record shows whether the whole file was written.
    m.mSetLevel(77);
    c.act(m);
    if (c.saves) {
      // The whole record is compared, so the unsaved level 77 has to be in the file along with the
      // accessor's own change.
      EXPECT_EQ(FileData(), [&] {
        Defs::clData stored = m.pData;
        stored.pRate.pActive = true;  // not stored
        return stored;
      }());
    } else {
      // Still the level of the new profile, so 77 was not written.
      EXPECT_EQ(FileData().pScore.pLevel, 0);
    }
    // The backup has to go as well, or the next Launch would restore from it and not start a new
    // profile.
    fs::remove(folder_.Main());
    fs::remove(folder_.Backup());
  }
}

TEST_F(ProfileManagerTest, ANewBestNeedsAStrictlyHigherScore) {
  clProfileManager& m = Launch();
  m.mSetScore(50);
  int32_t previous, current, best;
  bool newBest;
  m.mGetScore(previous, current, best, newBest);
  EXPECT_EQ(previous, 0);
  EXPECT_EQ(best, 50);
  EXPECT_TRUE(newBest);

  // An equal score is not a new best. It also leaves the previous value at 0, so that value is not
  // simply the last score played.
  m.mSetScore(50);
  m.mGetScore(previous, current, best, newBest);
  EXPECT_FALSE(newBest);
  EXPECT_EQ(previous, 0);
  EXPECT_EQ(current, 50);

  // Beating the best by one moves the old best, 50, into the previous value and makes 51 the best.
  m.mSetScore(51);
  m.mGetScore(previous, current, best, newBest);
  EXPECT_EQ(previous, 50);
  EXPECT_EQ(best, 51);
  EXPECT_EQ(current, 51);
  EXPECT_TRUE(newBest);

  // A lower score changes the current value only: previous stays 50 and best stays 51, while the
  // new-best flag is cleared.
  m.mSetScore(10);
  m.mGetScore(previous, current, best, newBest);
  EXPECT_EQ(previous, 50);
  EXPECT_EQ(best, 51);
  EXPECT_EQ(m.mGetScoreCurrent(), 10);
  EXPECT_EQ(m.mGetScoreBest(), 51);
  EXPECT_FALSE(newBest);
}

TEST_F(ProfileManagerTest, TheRatePromptComesOnThe10thAnd20thConsiderationOncePerLaunch) {
  // (launch, stored count) for every yes; the count carries over in the file.
  std::vector<std::pair<int, int32_t>> yes;
  std::vector<int32_t> countAtEndOfLaunch;
  // Each launch asks 15 times. The first counts 1 to 10 and stops at its yes, the second goes on
  // from 11 to 20, and the third takes the count to 21, where the prompt is switched off for good.
  for (int launch = 0; launch < 3; ++launch) {
    clProfileManager& m = Launch();
    for (int i = 0; i < 15; ++i)
      if (m.mGetRate()) yes.emplace_back(launch, m.pData.pRate.pCount);
    countAtEndOfLaunch.push_back(FileData().pRate.pCount);
  }
  EXPECT_EQ(yes, (std::vector<std::pair<int, int32_t>>{{0, 10}, {1, 20}}));
  // After a yes nothing more is counted in that launch; the 21st turns the prompt off.
  EXPECT_EQ(countAtEndOfLaunch, (std::vector<int32_t>{10, 20, 21}));
  EXPECT_FALSE(FileData().pRate.pEnabled);
  // A fourth launch reads the switched-off state from the file, so it neither prompts nor counts
  // any further.
  clProfileManager& later = Launch();
  EXPECT_FALSE(later.mGetRate());
  EXPECT_EQ(later.pData.pRate.pCount, 21);
}

TEST_F(ProfileManagerTest, TheRateCountCannotOverflow) {
  Defs::clData d = Defs::mNewData(kCreationTicks);
  // Adding one to the highest int32_t would be signed overflow, which is undefined in C++, so the
  // count must stay put and the prompt must be turned off.
  d.pRate.pCount = kInt32Max;
  WriteRaw(folder_.Main(), Encoded(d));
  clProfileManager& m = Launch();
  EXPECT_FALSE(m.mGetRate());
  EXPECT_EQ(m.pData.pRate.pCount, kInt32Max);
  EXPECT_FALSE(m.mGetRateEnabled());
}

TEST_F(ProfileManagerTest, TheRateAnswer) {
  struct Case {
    int action;
    bool enabled;
    bool review;
  };
  // 1 ends the prompt and records a review, 2 ends it without one, and other numbers, 0 and
  // negative ones included, leave both flags as they were.
  for (const Case& c : {Case{1, false, true}, Case{2, false, false}, Case{0, true, false}, Case{3, true, false},
                        Case{-1, true, false}}) {
    SCOPED_TRACE(c.action);
    clProfileManager& m = Launch();
    m.mSetRate(c.action);
    EXPECT_EQ(m.mGetRateEnabled(), c.enabled);
    EXPECT_EQ(m.mGetRateReview(), c.review);
    // The backup may stay here: it holds the file from before the answer, so the next launch
    // restores a profile with the prompt still enabled and no review.
    fs::remove(folder_.Main());
  }
}

struct MoneyCase {
  const char* name;
  int64_t start;
  // True calls mAddShopTokens, false calls mDecShopTokens.
  bool add;
  int64_t amount;
  int64_t expected;
};

// Results are held between 0 and the highest int64_t. The limit minus 5 plus 10 would go 5 too far
// and stops at the limit; 10 less 20 stops at 0. The lowest int64_t has no positive counterpart,
// so spending it cannot be done by negating the amount and adding it.
const MoneyCase kMoneyCases[] = {
    {"add", 100, true, 50, 150},
    {"add up to the limit", kInt64Max - 5, true, 10, kInt64Max},
    {"add the limit to the limit", kInt64Max, true, kInt64Max, kInt64Max},
    {"add a debt stops at 0", 10, true, -20, 0},
    {"add the lowest value", 0, true, kInt64Min, 0},
    {"spend", 100, false, 30, 70},
    {"spend more than the balance", 10, false, 20, 0},
    {"spend the limit", 0, false, kInt64Max, 0},
    {"spend a negative amount up to the limit", kInt64Max, false, -1, kInt64Max},
    {"spend the lowest value", 5, false, kInt64Min, kInt64Max},
};

TEST_F(ProfileManagerTest, MoneyNeitherWrapsNorGoesNegative) {
  clProfileManager& m = Launch();
  for (const MoneyCase& c : kMoneyCases) {
    SCOPED_TRACE(c.name);
    // Sets the balance outright, so the rows do not build on one another.
    m.mSetShopTokens(c.start);
    if (c.add) {
      m.mAddShopTokens(c.amount);
    } else {
      m.mDecShopTokens(c.amount);
    }
    EXPECT_EQ(m.mGetShopTokens(), c.expected);
  }
}

TEST_F(ProfileManagerTest, ShopDataCopiesAllButTheReservedFlag) {
  clProfileManager& m = Launch();
  m.pData.pShop.pReserved = true;
  Defs::stShop shop = m.mGetShopData();
  EXPECT_TRUE(shop.pReserved);
  shop.pTokens = 321;
  shop.pIndex = 4;
  shop.pProduct[9] = true;
  // Cleared in the copy only. mSetShopData must pass over this flag, so the manager's own one has
  // to be true still at the end.
  shop.pReserved = false;
  m.mSetShopData(shop);
  EXPECT_EQ(m.mGetShopTokens(), 321);
  EXPECT_EQ(m.mGetShopIndex(), 4);
  EXPECT_TRUE(m.mGetShopPurchaseState(9));
  EXPECT_TRUE(m.pData.pShop.pReserved);
}

TEST_F(ProfileManagerTest, ProductSlots) {
  clProfileManager& m = Launch();
  EXPECT_TRUE(m.mGetShopPurchaseState(0));
  EXPECT_FALSE(m.mGetShopPurchaseState(1));
  // Outside the slots: not owned, and no reading past the list.
  EXPECT_FALSE(m.mGetShopPurchaseState(-1));
  // There are 25 slots, 0 to 24, so 25 is the first index past the end.
  EXPECT_FALSE(m.mGetShopPurchaseState(25));

  // Only slots 3 and 17 open: the draw picks each of them, nothing else.
  m.pData.pShop.pProduct.fill(true);
  m.pData.pShop.pProduct[3] = m.pData.pShop.pProduct[17] = false;
  EXPECT_TRUE(m.mGetProductsAvailableForPurchase());
  platform::random().Seed(99);
  std::set<int> drawn;
  // With 200 draws from two open slots, missing one of them is next to impossible, and the fixed
  // seed keeps the outcome the same on each run.
  for (int i = 0; i < 200; ++i) drawn.insert(m.mGetRandomProductForPurchase());
  EXPECT_EQ(drawn, (std::set<int>{3, 17}));

  m.pData.pShop.pProduct.fill(true);
  EXPECT_FALSE(m.mGetProductsAvailableForPurchase());
  platform::log::Capture capture;
  // 0 is also a real slot, so the result alone does not say that nothing is left; the logged error
  // does, and mGetProductsAvailableForPurchase can be asked beforehand.
  EXPECT_EQ(m.mGetRandomProductForPurchase(), 0);
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"ERROR: There are no more products available for unlock!"});
}

TEST_F(ProfileManagerTest, ConstructEntriesOutsideTheListAreRefused) {
  clProfileManager& m = Launch();
  m.mSetGameConstruct(0, {3, 4, 5});
  // 39 is the last of the 40 entries, so the first and last positions are covered before the
  // refused ones.
  m.mSetGameConstruct(39, {6, 7, 8});
  EXPECT_EQ(m.mGetGameConstruct(0), (Defs::stConstructData{3, 4, 5}));
  EXPECT_EQ(m.mGetGameConstruct(39), (Defs::stConstructData{6, 7, 8}));

  const Defs::clData before = m.pData;
  for (int index : {-1, 40, 1000}) {
    SCOPED_TRACE(index);
    platform::log::Capture capture;
    folder_.clock.now = kCreationTicks + 42;
    EXPECT_EQ(m.mGetGameConstruct(index), (Defs::stConstructData{0, 0, kCreationTicks + 42}));
    m.mSetGameConstruct(index, {9, 9, 9});
    // A refused index must change nothing, neither on reading nor on writing.
    EXPECT_EQ(m.pData, before);
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{
                  "ERROR: Invalid construct index retrival from profiles: " + std::to_string(index),
                  "ERROR: Invalid construct index save attempt to profiles: " + std::to_string(index)}));
  }
}

TEST_F(ProfileManagerTest, SimpleFieldsAndTheLiveResourceList) {
  clProfileManager& m = Launch();
  m.mSetTutorial(false);
  m.mSetPrefsLanguage(3);
  m.mSetVibration(false);
  m.mSetLevel(8);
  m.mSetBossLevel(2);
  m.mSetShopIndex(6);
  m.mSetIdleData({1, 2, 3, 4, 5, 66});
  m.mSetShelterData({false, 3});
  m.mSetMarketData({false});
  // The getter gives access to the record's own list, so this assignment changes the profile
  // without a setter; a getter returning a copy would break such callers.
  m.mGetGameResources()[14] = 40;  // changed in place, as the main inventory does
  EXPECT_FALSE(m.mGetTutorial());
  EXPECT_EQ(m.mGetPrefsLanguage(), 3);
  EXPECT_FALSE(m.mGetVibration());
  EXPECT_EQ(m.mGetLevel(), 8);
  EXPECT_EQ(m.mGetBossLevel(), 2);
  EXPECT_EQ(m.mGetShopIndex(), 6);
  EXPECT_EQ(m.mGetIdleData(), (Defs::stIdleData{1, 2, 3, 4, 5, 66}));
  EXPECT_EQ(m.mGetShelterData(), (Defs::stShelterData{false, 3}));
  EXPECT_EQ(m.mGetMarketData(), (Defs::stMarketData{false}));
  EXPECT_EQ(m.pData.pGameResources.things[14], 40);

  Defs::stGameResources resources;
  // Replaces the whole list, so the 40 put in slot 14 above is gone as well.
  resources.things[0] = 5;
  m.mSetGameResources(resources);
  EXPECT_EQ(m.mGetGameResources(), resources.things);

  // All of it survives a save and the next launch.
  ASSERT_TRUE(m.mSaveData());
  // Reads the file into a second manager, while m keeps its record in memory for the comparison.
  clProfileManager& next = Launch();
  Defs::clData expected = m.pData;
  // The new-best flag is not stored, so the next launch starts with it false, whatever this one
  // held.
  expected.pScore.pNewBest = false;
  EXPECT_EQ(next.pData, expected);
}

}  // namespace
