// The FFmpeg backend's module: loaded by the first video opened, not by
// making a player, kept while any decoder needs it, and replaced by the
// null backend (after one warning) when it cannot be loaded.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>

#include "platform/files/files_test_util.h"
#include "platform/module/module_test_util.h"
#include "platform/log/log.h"
#include "platform/video/module/video_module.h"
#include "platform/video/video_player.h"
#include "platform/video/video_test_clip.h"

namespace {

using platform::files_test::TempFolder;
using platform::video::Backend;
using platform::video::VideoPlayer;

// Tests when the video module enters and leaves the process, asking the dynamic loader rather than
// the player. ModuleMapped opens it with RTLD_NOLOAD, which yields a handle only if the library is
// already mapped, and closes that handle at once because it counts as a reference that would keep
// the library in. The fixture encodes a two-frame clip and captures the log. One test follows
// loading and unloading through player lifetimes; the other points the module path at unloadable
// files through ModuleFileOverride and reads the warnings.
bool ModuleMapped() {
  void* handle = ::dlopen(EMBERFALL_VIDEO_MODULE, RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

// The destructor sets an empty path, so the override ends even when an ASSERT leaves the test
// early.
class ModuleFileOverride {
 public:
  explicit ModuleFileOverride(std::filesystem::path file) { platform::video::SetVideoModuleFileForTest(std::move(file)); }
  ~ModuleFileOverride() { platform::video::SetVideoModuleFileForTest({}); }
  ModuleFileOverride(const ModuleFileOverride&) = delete;
  ModuleFileOverride& operator=(const ModuleFileOverride&) = delete;
};

class VideoModule : public ::testing::Test {
 protected:
  void SetUp() override {
    clip = folder / "clip.mp4";
    ASSERT_TRUE(video_test::WriteClip(clip, 2, 16, 16, 10));
  }
  TempFolder folder;
  std::filesystem::path clip;
  platform::log::Capture log;
};

TEST_F(VideoModule, LoadedByTheFirstOpenAndUnloadedWithTheLastPlayer) {
  ASSERT_FALSE(ModuleMapped());
  {
    // The clip is good, so this failure comes from the backend alone, and it must not map the
    // library either.
    VideoPlayer null(Backend::Null);
    EXPECT_FALSE(null.Open(clip));
    auto first = std::make_unique<VideoPlayer>();
    EXPECT_FALSE(ModuleMapped());
    ASSERT_TRUE(first->Open(clip));
    EXPECT_TRUE(ModuleMapped());
    VideoPlayer second;
    ASSERT_TRUE(second.Open(clip));
    first.reset();
    ASSERT_TRUE(ModuleMapped());
    // The second still decodes through it.
    second.Play();
    // Two frames at 10 fps last 0.2 s; ten steps cover 0.5 s and bound the loop if the end never
    // comes.
    for (int i = 0; i < 10 && !second.EndOfStream(); ++i) second.Update(0.05f);
    EXPECT_TRUE(second.EndOfStream());
    EXPECT_EQ(second.FramesShown(), 2);
  }
  EXPECT_FALSE(ModuleMapped());
  VideoPlayer again;
  EXPECT_TRUE(again.Open(clip));
  EXPECT_TRUE(ModuleMapped());
}

TEST_F(VideoModule, OneThatCannotBeLoadedGivesOneWarningAndTheNullBackend) {
  const auto cases = platform::module_test::UnloadableModules(folder.path(), "video");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the players, so it is destroyed after them and the path stays overridden for
    // their whole lives.
    ModuleFileOverride module(c.file);
    log.Clear();
    VideoPlayer player;
    auto texture = std::make_shared<platform::render::Texture>(8, 8);
    player.SetTarget(texture);
    EXPECT_FALSE(player.Open(clip));
    player.Play();
    player.Update(0.5f);
    EXPECT_FALSE(player.IsOpen());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(texture->Width(), 8);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("WARNING: no video playback here (")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("), not playing " + clip.string())) << log.Lines()[0];
    // Not tried again: later videos get the null backend's usual line only.
    log.Clear();
    VideoPlayer later;
    EXPECT_FALSE(later.Open(clip));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"WARNING: no video playback here, not playing " + clip.string()});
    EXPECT_FALSE(ModuleMapped());
  }
}

}  // namespace
