// The sound manager's start-up: loading over three frames and "sound.dat".
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/audio/sound_manager_test_util.h"
#include "game/core/clGameDefs.h"
#include "platform/files/files_test_util.h"
#include "platform/log/log.h"

namespace {

namespace fs = std::filesystem;
using platform::files_test::ReadRaw;
using platform::files_test::WriteRaw;
using sound_test::SoundManagerFixture;

// Follows the sound manager from creation, where it has channels and default flags only, through
// mLoadAudio, which fills the music list, then the sound list, then handles the settings file, one
// step per call. The file holds the music flag in its first byte and the sound flag in its second.
// Tests put different contents, or things that are not files, at that path and compare the flags
// in memory, the bytes on disk and the log. The shipped template and clips are checked separately
// against the game's constants.
class SoundManagerLoad : public SoundManagerFixture {};

TEST_F(SoundManagerLoad, CreationBuildsTheChannelsAndDefaults) {
  clSoundManager* sm = Create();
  ASSERT_NE(sm, nullptr);
  ASSERT_EQ(sm->pAudio.size(), 4u);
  for (const auto& ch : sm->pAudio) {
    EXPECT_EQ(ch.pID, -1);
    EXPECT_FALSE(ch.pPaused);
    ASSERT_TRUE(ch.pSource);
  }
  // Each channel is a channel of its own on the device.
  EXPECT_NE(sm->pAudio[1].pSource->Channel(), sm->pAudio[2].pSource->Channel());
  EXPECT_EQ(sm->pSoundID, 0);
  EXPECT_EQ(sm->pLoadStep, 0);
  EXPECT_EQ(sm->pFilePath, DataFile());
  EXPECT_TRUE(sm->mGetMusicCapabilities());
  EXPECT_TRUE(sm->mGetSoundCapabilities());
  EXPECT_FLOAT_EQ(sm->pCapabilities.pMusic.pVolume, 1.0f);
  EXPECT_FLOAT_EQ(sm->pCapabilities.pSound.pVolume, 1.0f);
  EXPECT_FALSE(fs::exists(DataFile()));  // nothing is read or written before loading
}

TEST_F(SoundManagerLoad, LoadsMusicThenSoundsThenSettingsOneStepPerCall) {
  clSoundManager* sm = Create();
  ASSERT_NE(sm, nullptr);

  // The boot loader's progress text while the audio step runs.
  std::vector<std::string> progress;
  int inner = 0;
  bool done = false;
  // The limit of 10 makes a load that never finishes fail the progress check below instead of
  // hanging the test.
  for (int frame = 0; frame < 10 && !done; ++frame) {
    ++inner;
    done = sm->mLoadAudio();
    // Whole-number division: the first call gives 10 + 10 / 3 = 13, the second 10 + 20 / 3 = 16,
    // and the finished step gives 20 directly.
    progress.push_back(std::to_string(done ? 20 : 10 + (inner * 10) / 3));
    if (frame == 0) {
      ASSERT_EQ(sm->pMusicList.size(), 2u);
      EXPECT_EQ(sm->pMusicList[0]->name, "00_Default");
      EXPECT_EQ(sm->pMusicList[1]->name, "01_Game");
      EXPECT_TRUE(sm->pSoundList.empty());
    } else if (frame == 1) {
      ASSERT_EQ(sm->pSoundList.size(), 4u);
      EXPECT_EQ(sm->pSoundList[0]->name, "00_Click");
      EXPECT_EQ(sm->pSoundList[3]->name, "03_Gamma");
      // The settings come in the third step, so after the second the file must still be absent.
      EXPECT_FALSE(fs::exists(DataFile()));
    }
  }
  EXPECT_EQ(progress, (std::vector<std::string>{"13", "16", "20"}));
  EXPECT_TRUE(fs::exists(DataFile()));
  EXPECT_EQ(sm->pLoadStep, 3);

  // Later calls change nothing.
  const auto music = sm->pMusicList;
  // Removed so that a settings step run a second time would show itself by writing the file again.
  fs::remove(DataFile());
  EXPECT_TRUE(sm->mLoadAudio());
  EXPECT_TRUE(sm->mLoadAudio());
  EXPECT_EQ(sm->pLoadStep, 3);
  EXPECT_EQ(sm->pMusicList, music);
  EXPECT_FALSE(fs::exists(DataFile()));
}

TEST_F(SoundManagerLoad, WithoutADeviceTheListsStayEmptyAndPlaysDoNothing) {
  // Taken away before the manager is created, so creation and all three loading steps run without
  // a device.
  scene->GetServices().audio = nullptr;
  clSoundManager* sm = CreateLoaded();
  ASSERT_NE(sm, nullptr);
  EXPECT_TRUE(sm->pMusicList.empty());
  EXPECT_TRUE(sm->pSoundList.empty());
  EXPECT_TRUE(fs::exists(DataFile()));  // the settings work all the same
  // -1 is the answer when no channel plays the sound.
  EXPECT_EQ(sm->mPlaySound(0, {.pVolume = 1.0f}), -1);
  sm->mPlayMusic(0, true, 0);
  EXPECT_FALSE(sm->mIsMusicPlaying());
}

// The shipped template and clips: the channel pool and the clip order the
// game's constants rely on.
TEST(SoundManagerResources, TemplateAndClipsMatchTheGameIds) {
  platform::audio_test::TempFolder data;
  platform::SetDataDirOverride(data.path());
  // Declared outside the block below so that it outlives the scene that holds a pointer to it.
  platform::audio::NullAudioDevice device;
  {
    platform::Scene scene;
    scene.GetServices().audio = &device;
    platform::Object* o = scene.Instantiate("Managers/SoundManager");
    ASSERT_NE(o, nullptr);
    o->SetName(clGameDefs::cPREFAB_MANAGER_SOUND_NAME);
    auto* sm = o->GetComponent<clSoundManager>();
    ASSERT_NE(sm, nullptr);
    // The click at the end is expected on channel 1, so a pool of one channel would not be enough.
    EXPECT_GE(sm->pAudio.size(), 2u);
    while (!sm->mLoadAudio()) {
    }
    // The game's constants are positions in the loaded lists, so a change that moves a clip makes
    // its constant play a different one.
    EXPECT_EQ(sm->mGetMusicIndexByName(clGameDefs::cMUSIC_NAME_DEFAULT), clGameDefs::cMUSIC_DEFAULT);
    EXPECT_EQ(sm->mGetMusicIndexByName(clGameDefs::cMUSIC_NAME_GAME), clGameDefs::cMUSIC_GAME);
    const std::vector<std::string> expected = {"00_ClickTap", "01_HapticDbgL", "02_HapticDbgM", "03_HapticDbgH"};
    // Only the first four are fixed; clips may be added after them without touching this test.
    ASSERT_GE(sm->pSoundList.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sm->pSoundList[i]->name, expected[i]);
    EXPECT_EQ(sm->mGetSoundIndexByName("00_ClickTap"), clGameDefs::cSOUND_CLICK_TAP);
    EXPECT_EQ(sm->mGetSoundIndexByName("03_HapticDbgH"), clGameDefs::cSOUND_HAPTIC_DBG_H);
    for (const auto& clip : sm->pMusicList) {
      EXPECT_EQ(clip->frequency, 22050) << clip->name;
      EXPECT_EQ(clip->channels, 1) << clip->name;
      EXPECT_GT(clip->length, 1.0f) << clip->name;
    }
    // The click plays on the first sound channel.
    EXPECT_EQ(sm->mPlaySound(clGameDefs::cSOUND_CLICK_TAP, {.pVolume = 1.0f}),
              1);
  }
  // The override is shared by the whole process, so it must not go on pointing at this test's
  // folder.
  platform::SetDataDirOverride({});
}

// What start-up makes of each kind of "sound.dat".
struct DataCase {
  // Also becomes the end of the test's name, so it has to be unique and use only letters, digits
  // and underscores.
  const char* label;
  std::optional<std::string> file;  // nullopt: no file
  bool music, sound;
  bool warns;
  // The exact bytes expected after start-up. They equal the input in every case but the missing
  // file, which is created with both flags on.
  std::string fileAfter;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of DataCase. Failures
// then show the label instead of raw bytes.
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.label; }

class SoundManagerDataFile : public SoundManagerFixture, public ::testing::WithParamInterface<DataCase> {};

TEST_P(SoundManagerDataFile, StartUpReadsOrWritesTheFlags) {
  const DataCase& c = GetParam();
  // The file is written before any manager exists, so the folder has to be made here.
  fs::create_directories(DataDir());
  if (c.file) WriteRaw(DataFile(), *c.file);
  platform::log::Capture log;
  clSoundManager* sm = Create();
  ASSERT_NE(sm, nullptr);
  // With a file, start from the opposite of what is expected, so that
  // nothing passes by keeping what was in memory.
  if (c.file) sm->mSetCapabilities(!c.music, !c.sound, false);
  sm->mInitiate();
  EXPECT_EQ(sm->mGetMusicCapabilities(), c.music);
  EXPECT_EQ(sm->mGetSoundCapabilities(), c.sound);
  EXPECT_EQ(log.Contains("WARNING: clSoundManager::mLoadData -> Exception: "), c.warns);
  // Reading does not tidy the file: bytes 07 FF count as on for both flags and stay 07 FF on disk.
  EXPECT_EQ(ReadRaw(DataFile()), c.fileAfter);
  EXPECT_FALSE(fs::exists(DataFile().string() + ".tmp"));
}

// The lengths are given because these strings contain zero bytes: without the 2, "\0\1" would
// become an empty string.
INSTANTIATE_TEST_SUITE_P(
    SoundManager, SoundManagerDataFile,
    ::testing::Values(
        DataCase{"missing", std::nullopt, true, true, false, std::string("\1\1", 2)},
        DataCase{"music_off", std::string("\0\1", 2), false, true, false, std::string("\0\1", 2)},
        DataCase{"sounds_off", std::string("\1\0", 2), true, false, false, std::string("\1\0", 2)},
        DataCase{"both_off", std::string("\0\0", 2), false, false, false, std::string("\0\0", 2)},
        DataCase{"non_zero_is_on", std::string("\x07\xff", 2), true, true, false, std::string("\x07\xff", 2)},
        DataCase{"extra_bytes_ignored", std::string("\0\1\0\0", 4), false, true, false,
                 std::string("\0\1\0\0", 4)}),
    [](const ::testing::TestParamInfo<DataCase>& info) { return std::string(info.param.label); });

// A cut-off file gives the flags it holds, in file order (a 1-byte file the
// music flag), keeps the others as they were, and is left for the next save.
TEST_F(SoundManagerLoad, ACutOffFileGivesTheFlagsItHolds) {
  const struct {
    const char* label;
    std::string file;
    // The state before the load shows which flags were really read. With one zero byte, music goes
    // from on to off while sound keeps whatever it was, on in the first case and off in the
    // second.
    bool musicBefore, soundBefore;
    bool music, sound;
  } cases[] = {
      {"one byte, music off", std::string("\0", 1), true, true, false, true},
      {"one byte, music off, sounds were off", std::string("\0", 1), true, false, false, false},
      {"one byte, music on", std::string("\1", 1), false, false, true, false},
      {"empty", std::string(), false, true, false, true},
  };
  fs::create_directories(DataDir());
  clSoundManager* sm = Create();
  ASSERT_NE(sm, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WriteRaw(DataFile(), c.file);
    // The last argument must be false here: a save would overwrite the cut-off file just written
    // with a whole one.
    sm->mSetCapabilities(c.musicBefore, c.soundBefore, false);
    platform::log::Capture log;
    // False means the file was not whole, not that nothing was taken: the music flag of a 1-byte
    // file is applied all the same.
    EXPECT_FALSE(sm->mLoadData());
    EXPECT_TRUE(log.Contains("WARNING: clSoundManager::mLoadData -> Exception: "));
    EXPECT_EQ(sm->mGetMusicCapabilities(), c.music);
    EXPECT_EQ(sm->mGetSoundCapabilities(), c.sound);
    EXPECT_EQ(ReadRaw(DataFile()), c.file);
  }
}

TEST_F(SoundManagerLoad, AMissingFileIsCreatedOnAndTogglingRewritesIt) {
  clSoundManager* sm = CreateLoaded();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(ReadRaw(DataFile()), std::string("\1\1", 2));

  // With one argument the call flips the flag, and the argument says whether to save. With two,
  // the first is the new value and the second says whether to save.
  sm->mSetMusicCapabilities(true);  // toggle, save
  EXPECT_FALSE(sm->mGetMusicCapabilities());
  EXPECT_EQ(ReadRaw(DataFile()), std::string("\0\1", 2));
  sm->mSetSoundCapabilities(false);  // toggle, no save
  EXPECT_FALSE(sm->mGetSoundCapabilities());
  EXPECT_EQ(ReadRaw(DataFile()), std::string("\0\1", 2));
  // Sound was off in memory only, so setting it on and saving gives the same two bytes as before.
  sm->mSetSoundCapabilities(true, true);
  EXPECT_EQ(ReadRaw(DataFile()), std::string("\0\1", 2));
  sm->mSetCapabilities(true, false, true);
  EXPECT_EQ(ReadRaw(DataFile()), std::string("\1\0", 2));
  // Changes memory only, but the sound toggle on the next line saves both flags, so this one
  // reaches the file too.
  sm->mSetMusicCapabilities(false, false);
  sm->mSetSoundCapabilities(true);
  EXPECT_EQ(ReadRaw(DataFile()), std::string("\0\1", 2));

  // A fresh manager reads what was saved.
  scene->DestroyImmediate(&sm->GetObject());
  clSoundManager* again = CreateLoaded();
  ASSERT_NE(again, nullptr);
  // Music is on by default, so finding it off shows that the value came from the file.
  EXPECT_FALSE(again->mGetMusicCapabilities());
  EXPECT_TRUE(again->mGetSoundCapabilities());
}

TEST_F(SoundManagerLoad, ReadFailuresReturnFalseAndKeepTheFlags) {
  clSoundManager* sm = Create();
  ASSERT_NE(sm, nullptr);
  // Music off differs from the default, so a failed read that fell back to defaults would be
  // noticed below.
  sm->mSetCapabilities(false, true, false);
  {
    platform::log::Capture log;
    // Loading alone does not create a missing file, unlike the full start-up, and so returns
    // false.
    EXPECT_FALSE(sm->mLoadData());  // no file
    EXPECT_TRUE(log.Contains("WARNING: clSoundManager::mLoadData -> Exception: "));
  }
  EXPECT_FALSE(sm->mGetMusicCapabilities());
  EXPECT_TRUE(sm->mGetSoundCapabilities());

  // A folder, then a FIFO, where the file should be: one line each, with
  // the reason, and no wait on the FIFO.
  fs::create_directories(DataFile());
  {
    platform::log::Capture log;
    EXPECT_FALSE(sm->mLoadData());
    // Exactly one line, so a failure is neither silent nor reported twice.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("clSoundManager::mLoadData -> Exception: "));
  }
  fs::remove_all(DataFile());
  // Opening a FIFO for reading normally waits for a writer, so the kind of file has to be known
  // before any such open, or the load below would hang.
  ASSERT_EQ(::mkfifo(DataFile().c_str(), 0644), 0);
  {
    platform::log::Capture log;
    EXPECT_FALSE(sm->mLoadData());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot be read: is not a regular file"));
  }
  EXPECT_FALSE(sm->mGetMusicCapabilities());
}

TEST_F(SoundManagerLoad, AFailedSaveLogsKeepsTheFlagsAndLeavesNoTempFile) {
  clSoundManager* sm = CreateLoaded();
  ASSERT_NE(sm, nullptr);
  fs::remove(DataFile());
  // The folder inside makes this one non-empty, so renaming a file over it fails.
  fs::create_directories(DataFile() / "blocker");  // cannot be replaced by a file
  platform::log::Capture log;
  // Changes the flag without saving, so that the save below is the only one to fail and log.
  sm->mSetMusicCapabilities(false, false);
  EXPECT_FALSE(sm->mSaveData());
  EXPECT_TRUE(log.Contains("clSoundManager::mSaveData -> Exception: "));
  // A failed save does not undo the change: the new value stays in memory.
  EXPECT_FALSE(sm->mGetMusicCapabilities());
  EXPECT_TRUE(sm->mGetSoundCapabilities());
  EXPECT_TRUE(fs::is_directory(DataFile()));
  // The temp file must be gone after a failure too, not only after a save that worked.
  EXPECT_FALSE(fs::exists(DataFile().string() + ".tmp"));
}

}  // namespace
