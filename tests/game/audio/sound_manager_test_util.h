#pragma once
// A sound manager on a null device, with its own resource folder of clips
// and its own data folder. Clips run at 1000 Hz so that positions read
// directly in milliseconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/clSoundManager.h"
#include "platform/audio/audio_test_util.h"
#include "platform/audio/null/null_audio_device.h"
#include "platform/files/data_dir.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/templates/template.h"

namespace sound_test {

inline constexpr int kClick = 0;  // 1 s
inline constexpr int kAlpha = 1;  // 2 s each from here on
inline constexpr int kBeta = 2;
inline constexpr int kGamma = 3;
inline constexpr int kSoundCount = 4;
inline constexpr int kMusicCount = 2;  // "00_Default", "01_Game": 3 s each

// One music channel and three sound channels.
inline constexpr const char* kTemplate = R"({
  "name": "SoundManager",
  "components": [
    { "type": "clSoundManager" },
    { "type": "AudioSource", "loop": true },
    { "type": "AudioSource" },
    { "type": "AudioSource" },
    { "type": "AudioSource" }
  ]
})";

class SoundManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace at = platform::audio_test;
    const at::WavFormat fmt{1000, 1, 16, false};
    std::filesystem::create_directories(tmp / "res/Musics");
    std::filesystem::create_directories(tmp / "res/Sounds");
    // Written out of order: the lists must come out in name order anyway.
    at::WriteWav(tmp / "res/Musics/01_Game.wav", 3.0, fmt);
    at::WriteWav(tmp / "res/Musics/00_Default.wav", 3.0, fmt);
    at::WriteWav(tmp / "res/Sounds/03_Gamma.wav", 2.0, fmt);
    at::WriteWav(tmp / "res/Sounds/00_Click.wav", 1.0, fmt);
    at::WriteWav(tmp / "res/Sounds/02_Beta.wav", 2.0, fmt);
    at::WriteWav(tmp / "res/Sounds/01_Alpha.wav", 2.0, fmt);
    oldRoot = platform::ResourceRoot();
    platform::SetResourceRoot(tmp / "res");
    platform::SetDataDirOverride(DataDir());
    scene = std::make_unique<platform::Scene>();
    scene->GetServices().audio = &device;
  }
  void TearDown() override {
    scene.reset();
    platform::SetResourceRoot(oldRoot);
    platform::SetDataDirOverride({});
  }

  // Built as the boot loader does, without loading anything yet.
  clSoundManager* Create(const char* json = kTemplate) {
    auto t = platform::templates::Parse(json, "Test/SoundManager");
    if (!t) return nullptr;
    platform::Object* o = platform::templates::Instantiate(*scene, t);
    return o ? o->GetComponent<clSoundManager>() : nullptr;
  }
  // Created and loaded (three calls of mLoadAudio).
  clSoundManager* CreateLoaded() {
    clSoundManager* sm = Create();
    if (sm)
      for (int i = 0; i < clSoundManager::cLOAD_AUDIO_STEP_COUNT; ++i) sm->mLoadAudio();
    return sm;
  }

  // One frame of the game: the scene (fades) and then the device clock.
  void Step(float dt) {
    scene->Frame(dt);
    device.Update(dt);
  }

  static platform::AudioSource& Source(clSoundManager* sm, size_t ch) { return *sm->pAudio.at(ch).pSource; }
  static std::string ClipName(clSoundManager* sm, size_t ch) {
    const auto& clip = Source(sm, ch).Clip();
    return clip ? clip->name : "";
  }
  static std::vector<bool> Playing(clSoundManager* sm) {
    std::vector<bool> out;
    for (size_t ch = 0; ch < sm->pAudio.size(); ++ch) out.push_back(Source(sm, ch).IsPlaying());
    return out;
  }

  std::filesystem::path DataDir() const { return tmp / "data"; }
  std::filesystem::path DataFile() const { return DataDir() / "sound.dat"; }

  platform::audio_test::TempFolder tmp;
  platform::audio::NullAudioDevice device;  // outlives the scene
  std::unique_ptr<platform::Scene> scene;
  std::filesystem::path oldRoot;
};

}  // namespace sound_test
