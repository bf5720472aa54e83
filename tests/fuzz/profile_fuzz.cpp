// "profiles.dat" from arbitrary bytes: the codec must read any input without
// harm, and whatever it makes of it must survive save and load unchanged —
// both in memory and through the profile manager's own files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "fuzz_util.h"
#include "game/persistence/clProfileFile.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/clProfileManagerDefs.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/time/date_time.h"
#include "../platform/time/clock_test_util.h"

namespace {

using Defs = clProfileManagerDefs;
constexpr size_t cSIZE = Defs::cDATA_FILE_SIZE;
constexpr int64_t kNow = 638451924300000000;

// Offsets of the one-byte bools, which are read as "non-zero" and written 0/1.
constexpr std::array<size_t, 32> kBoolOffsets = {4,  9,  42, 43, 44, 45, 46, 47, 48, 49, 50,
                                                 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
                                                 62, 63, 64, 65, 66, 67, 68, 69, 262, 267};

void WriteRaw(const std::filesystem::path& p, std::span<const uint8_t> bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadRaw(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CheckCodec(std::span<const uint8_t> input) {
  const Defs::clData fresh = Defs::mNewData(kNow);
  Defs::clData d = fresh;
  const bool whole = DecodeProfileData(input, d);
  FUZZ_CHECK(whole == (input.size() >= cSIZE));
  if (!whole) FUZZ_CHECK(d == fresh);  // a short input changes nothing
  const int clamped = ClampProfileData(d);

  const std::vector<uint8_t> saved = EncodeProfileData(d);
  FUZZ_CHECK(saved.size() == cSIZE);
  if (whole && clamped == 0) {
    // Nothing clamped: the save is the input byte for byte, bools made 0/1.
    std::vector<uint8_t> expected(input.begin(), input.begin() + cSIZE);
    for (size_t off : kBoolOffsets) expected[off] = expected[off] != 0 ? 1 : 0;
    FUZZ_CHECK(saved == expected);
  }

  Defs::clData again = Defs::mNewData(kNow + 1);
  FUZZ_CHECK(DecodeProfileData(saved, again));
  FUZZ_CHECK(again == d);
  FUZZ_CHECK(ClampProfileData(again) == 0);  // clamped values stay in range
  FUZZ_CHECK(EncodeProfileData(again) == saved);
}

// The manager boots from the input as its file (and, for a short input, a
// whole backup beside it), saves, and a second manager reads back the same.
void CheckManager(std::span<const uint8_t> input) {
  platform::time_test::FixedClock clock(kNow);
  platform::Scene scene;
  scene.GetServices().clock = &clock;
  const std::filesystem::path& dir = fuzz::Setup();
  std::error_code ec;
  for (const char* name : {"profiles.dat", "profiles.dat.bak", "profiles.dat.damaged", "profiles.dat.tmp"})
    std::filesystem::remove(dir / name, ec);
  WriteRaw(dir / "profiles.dat", input);
  Defs::clData backup = Defs::mNewData(kNow);
  backup.pScore.pLevel = 7;
  const bool withBackup = input.size() < cSIZE && !input.empty() && (input[0] & 1);
  if (withBackup) WriteRaw(dir / "profiles.dat.bak", EncodeProfileData(backup));

  platform::Object& first = scene.CreateObject("ProfileManager");
  clProfileManager* pm = first.AddComponent<clProfileManager>();
  const Defs::clData loaded = pm->pData;
  if (withBackup) FUZZ_CHECK(loaded == backup);
  FUZZ_CHECK(ReadRaw(dir / "profiles.dat").size() == (input.size() >= cSIZE ? input.size() : cSIZE));
  FUZZ_CHECK(pm->mSaveData());
  FUZZ_CHECK(ReadRaw(dir / "profiles.dat") == EncodeProfileData(loaded));
  scene.DestroyImmediate(&first);

  platform::Object& second = scene.CreateObject("ProfileManager");
  FUZZ_CHECK(second.AddComponent<clProfileManager>()->pData == loaded);
  scene.DestroyImmediate(&second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  const std::span<const uint8_t> input(data, size);
  CheckCodec(input);
  CheckManager(input);
  return 0;
}
