// "sound.dat" from arbitrary bytes: the sound manager reads it at start-up,
// the flags it takes follow the first two bytes, and what it saves reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_util.h"
#include "game/audio/clSoundManager.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace {

std::vector<uint8_t> ReadRaw(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Scene scene;
  const std::filesystem::path& dir = fuzz::Setup();
  const std::filesystem::path file = dir / "sound.dat";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  platform::Object& o = scene.CreateObject("SoundManager");
  clSoundManager* sm = o.AddComponent<clSoundManager>();
  FUZZ_CHECK(sm->pFilePath == file);
  // Start the other way round from what the file may say.
  sm->mSetCapabilities(false, false, false);
  sm->mInitiate();
  // A cut-off file gives the flags it holds and leaves the rest as they were.
  const bool music = size >= 1 ? data[0] != 0 : false;
  const bool sound = size >= 2 ? data[1] != 0 : false;
  FUZZ_CHECK(sm->mGetMusicCapabilities() == music);
  FUZZ_CHECK(sm->mGetSoundCapabilities() == sound);
  FUZZ_CHECK(sm->mLoadData() == (size >= 2));
  FUZZ_CHECK(ReadRaw(file).size() == size);  // reading never rewrites the file

  // The toggles the options screen uses, saving; then a fresh manager agrees.
  sm->mSetMusicCapabilities(true);
  const bool saveSound = size % 2 == 0;
  sm->mSetSoundCapabilities(saveSound);
  const bool savedSound = saveSound ? !sound : sound;
  const std::vector<uint8_t> saved = ReadRaw(file);
  FUZZ_CHECK(saved.size() == 2);
  FUZZ_CHECK(saved[0] == (music ? 0 : 1));
  FUZZ_CHECK(saved[1] == (savedSound ? 1 : 0));
  scene.DestroyImmediate(&o);

  platform::Object& again = scene.CreateObject("SoundManager");
  clSoundManager* sm2 = again.AddComponent<clSoundManager>();
  sm2->mInitiate();
  FUZZ_CHECK(sm2->mGetMusicCapabilities() == !music);
  FUZZ_CHECK(sm2->mGetSoundCapabilities() == savedSound);
  scene.DestroyImmediate(&again);
  return 0;
}
