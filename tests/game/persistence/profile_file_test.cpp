// The byte layout of "profiles.dat" and the range checks on what is read.
#include "game/persistence/clProfileFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/persistence/profile_test_util.h"
#include "platform/log/log.h"

namespace {

using Defs = clProfileManagerDefs;
using profile_test::kCreationTicks;

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// One field of the file: where it is, how wide, and its value in a new profile.
struct FieldBytes {
  size_t offset;
  size_t size;
  // Wide enough for both the 4-byte and the 8-byte fields; BytesFromTable writes only the lowest
  // `size` bytes of it.
  int64_t value;
};

// The new-profile file written out from the field table, without the encoder.
std::vector<FieldBytes> NewProfileTable() {
  // Offsets are plain numbers rather than sums of sizeof, so a field that is moved, widened or
  // dropped in the encoder cannot shift the expectation along with it.
  std::vector<FieldBytes> t = {
      {0, 4, 1},    // version
      {4, 1, 1},    // tutorial
      {5, 4, 0},    // language
      {9, 1, 1},    // vibration
      {10, 4, 0},   // previous
      {14, 4, 0},   // current
      {18, 4, 0},   // best
      {22, 4, 0},   // level
      {26, 4, 0},   // boss level
      {30, 8, 0},   // tokens
      {38, 4, 0},   // shop index
      {42, 1, 1},   // product slot 0 is owned
  };
  // Slots 1 to 24 take offsets 43 to 66, one byte each, and start out not owned.
  for (size_t i = 1; i < 25; ++i) t.push_back({42 + i, 1, 0});
  t.push_back({67, 1, 0});  // reserved flag
  t.push_back({68, 1, 1});  // rate enabled
  t.push_back({69, 1, 0});  // rate review
  t.push_back({70, 4, 0});  // rate count
  for (size_t i = 0; i < 5; ++i) t.push_back({74 + 4 * i, 4, 0});  // idle levels and target
  t.push_back({94, 8, kCreationTicks});                            // idle last session
  // Forty 4-byte counts fill offsets 102 to 261, so the next field starts at 262.
  for (size_t i = 0; i < 40; ++i) t.push_back({102 + 4 * i, 4, 0});  // things
  t.push_back({262, 1, 1});  // shelter tutorial
  t.push_back({263, 4, 0});  // objective index
  t.push_back({267, 1, 1});  // market tutorial
  // Each construct takes 16 bytes: level, stash, then an 8-byte time stamp. The last one starts at
  // 268 + 16 * 39 = 892 and ends at 907, which gives the file its 908 bytes.
  for (size_t i = 0; i < 40; ++i) {
    t.push_back({268 + 16 * i, 4, 0});
    t.push_back({272 + 16 * i, 4, 0});
    t.push_back({276 + 16 * i, 8, kCreationTicks});
  }
  return t;
}

// Writes each value with its lowest byte first, so version 1 in four bytes becomes 1, 0, 0, 0.
// Rows must be in file order, because the bytes are simply appended.
std::vector<uint8_t> BytesFromTable(const std::vector<FieldBytes>& table) {
  std::vector<uint8_t> out;
  for (const FieldBytes& f : table) {
    // Each row has to start where the bytes so far end. This is an EXPECT because gtest's ASSERT
    // macros return without a value and cannot be used in a function that returns one.
    EXPECT_EQ(f.offset, out.size()) << "gap or overlap in the table";
    const uint64_t v = static_cast<uint64_t>(f.value);
    for (size_t b = 0; b < f.size; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
  }
  return out;
}

TEST(ProfileFile, NewProfileMatchesTheLayoutByteForByte) {
  const std::vector<uint8_t> expected = BytesFromTable(NewProfileTable());
  // The sizes are asserted before the loop because it indexes both vectors; a short one would be
  // read past its end.
  ASSERT_EQ(expected.size(), 908u);
  const std::vector<uint8_t> actual = EncodeProfileData(Defs::mNewData(kCreationTicks));
  ASSERT_EQ(actual.size(), 908u);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "offset " << i;

  // The fixed points anyone can check with a hex viewer.
  EXPECT_EQ(std::vector<uint8_t>(actual.begin(), actual.begin() + 5), (std::vector<uint8_t>{1, 0, 0, 0, 1}));
  EXPECT_EQ(actual[42], 1);
  for (size_t i = 43; i <= 66; ++i) EXPECT_EQ(actual[i], 0) << "offset " << i;
}

// A record in which every stored field has its own value, so a swapped or
// skipped field shows.
Defs::clData DistinctRecord() {
  Defs::clData d = Defs::mNewData(0);
  // One running counter feeds most of the 4-byte fields, so no two of them share a value and a
  // swap between neighbours cannot go unnoticed.
  int32_t next = 1000;
  d.pVersion = 7;
  d.pTutorial = false;
  d.pPrefs.pLanguage = 3;
  d.pPrefs.pVibration = false;
  d.pScore.pPrevious = next++;
  d.pScore.pCurrent = next++;
  d.pScore.pBest = next++;
  d.pScore.pLevel = next++;
  d.pScore.pBossLevel = next++;
  // All eight bytes differ, so a wrong byte order or a value cut to 32 bits shows. The lowest
  // byte, 0x08, belongs at offset 30 and the highest, 0x01, at offset 37.
  d.pShop.pTokens = 0x0102030405060708;
  d.pShop.pIndex = 17;
  // Since 7 leaves 1 when divided by 3, this owns the slots where i % 3 == 1: 1, 4, 7 and so on up
  // to 22. Slot 0 is not owned here, the opposite of a new profile.
  for (size_t i = 0; i < d.pShop.pProduct.size(); ++i) d.pShop.pProduct[i] = (i * 7) % 3 == 1;
  d.pShop.pReserved = true;
  d.pRate.pEnabled = false;
  d.pRate.pReview = true;
  d.pRate.pCount = next++;
  d.pIdleData = {11, 12, 13, 14, next++, 0x1112131415161718};
  for (int32_t& t : d.pGameResources.things) t = next++;
  d.pShelterData = {false, next++};
  d.pMarketData.marketTutorial = false;
  // The parts of a braced list are evaluated from left to right, so three uses of next++ in one
  // list are well defined. The counter has reached 1048 here, which puts each level far above the
  // cap of 99; OnlyTheBadValuesChange counts on that.
  for (Defs::stConstructData& c : d.pConstructsData) c = {next++, next++, 0x2000000000000000 + next++};
  return d;
}

TEST(ProfileFile, EveryFieldRoundTrips) {
  const Defs::clData original = DistinctRecord();
  const std::vector<uint8_t> bytes = EncodeProfileData(original);
  ASSERT_EQ(bytes.size(), 908u);
  // Starts from a different record, so a field that the decoder skipped would keep its new-profile
  // value and fail the comparison.
  Defs::clData read = Defs::mNewData(kCreationTicks);
  ASSERT_TRUE(DecodeProfileData(bytes, read));
  EXPECT_EQ(read, original);
  // Encoding once more catches a byte that the decoder ignores, which comparing the two records
  // could not show.
  EXPECT_EQ(EncodeProfileData(read), bytes);

  // Spot checks that the values sit at their documented offsets.
  EXPECT_EQ(bytes[30], 0x08);
  EXPECT_EQ(bytes[37], 0x01);
  EXPECT_EQ(bytes[67], 1);  // reserved flag
  EXPECT_EQ(bytes[94], 0x18);
  EXPECT_EQ(bytes[268 + 16 * 39 + 15], 0x20);  // last byte of the last construct's time stamp
}

TEST(ProfileFile, UnstoredFlagsKeepTheirInMemoryValues) {
  Defs::clData stored = Defs::mNewData(kCreationTicks);
  // Both flags are set to the opposite of what `read` starts with. They have no place in the file,
  // so decoding must leave them alone in the target.
  stored.pScore.pNewBest = true;
  stored.pRate.pActive = false;
  Defs::clData read = Defs::mNewData(kCreationTicks);  // pNewBest false, pActive true
  ASSERT_TRUE(DecodeProfileData(EncodeProfileData(stored), read));
  EXPECT_FALSE(read.pScore.pNewBest);
  EXPECT_TRUE(read.pRate.pActive);
}

TEST(ProfileFile, AnyNonZeroByteReadsAsTrueAndIsWrittenBackAsOne) {
  std::vector<uint8_t> bytes = EncodeProfileData(Defs::mNewData(kCreationTicks));
  // 0x02 here and 0x80 below have their lowest bit clear, so a decoder that tested only that bit
  // would read them as false.
  bytes[4] = 0x02;   // tutorial
  bytes[43] = 0xFF;  // product slot 1
  bytes[67] = 0x80;  // reserved flag
  Defs::clData read;
  ASSERT_TRUE(DecodeProfileData(bytes, read));
  EXPECT_TRUE(read.pTutorial);
  EXPECT_TRUE(read.pShop.pProduct[1]);
  EXPECT_TRUE(read.pShop.pReserved);
  const std::vector<uint8_t> again = EncodeProfileData(read);
  EXPECT_EQ(again[4], 1);
  EXPECT_EQ(again[43], 1);
  EXPECT_EQ(again[67], 1);
}

TEST(ProfileFile, RandomBytesWithCleanBoolsReEncodeIdentically) {
  // Bool positions come from the table (the one-byte fields).
  std::vector<size_t> boolOffsets;
  for (const FieldBytes& f : NewProfileTable())
    if (f.size == 1) boolOffsets.push_back(f.offset);
  // A fixed seed makes std::mt19937 give the same bytes on each run, so a failing round can be
  // repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 20; ++round) {
    std::vector<uint8_t> bytes(908);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
    // Flags are cut down to 0 or 1, because other non-zero values are written back as 1 and would
    // not match. The numbers stay random: decoding does no range check, which is left to
    // ClampProfileData.
    for (size_t o : boolOffsets) bytes[o] &= 1;
    Defs::clData read;
    ASSERT_TRUE(DecodeProfileData(bytes, read));
    EXPECT_EQ(EncodeProfileData(read), bytes) << "round " << round;
  }
}

TEST(ProfileFile, ShortInputIsRefusedUntouchedAndLongInputReadsTheFirst908Bytes) {
  const std::vector<uint8_t> full = EncodeProfileData(DistinctRecord());
  const Defs::clData fresh = Defs::mNewData(kCreationTicks);
  // Nothing at all, part of the first field, a cut exactly between two fields (the tokens start at
  // 30), and one byte short of a whole record.
  for (size_t size : {size_t{0}, size_t{1}, size_t{30}, size_t{907}}) {
    Defs::clData read = fresh;
    // The length has to be checked before the first field is stored, or a refused input would
    // leave a half-filled record.
    EXPECT_FALSE(DecodeProfileData(std::span(full).first(size), read)) << size;
    EXPECT_EQ(read, fresh) << size;
  }
  std::vector<uint8_t> longer = full;
  longer.resize(2000, 0xEE);
  Defs::clData read = fresh;
  ASSERT_TRUE(DecodeProfileData(longer, read));
  EXPECT_EQ(read, DistinctRecord());
}

// One value to plant and what clamping must make of it. `set` and `get` reach the same field, and
// 64 bits hold the narrow fields as well as the tokens.
struct ClampCase {
  const char* name;
  std::function<void(Defs::clData&)> set;
  std::function<int64_t(const Defs::clData&)> get;
  int64_t expected;
  const char* warning;  // nullptr: the value is in range and stays without a word
};

// The rows probe both sides of each limit: idle levels run from 0 to 50, construct levels from 0
// to 99, the shop index up to 24 and the language up to 5. Level, tokens and stash have only a
// lower limit, so their largest values pass, and the version is not clamped at all.
const ClampCase kClampCases[] = {
    {"level -5", [](Defs::clData& d) { d.pScore.pLevel = -5; }, [](const Defs::clData& d) { return d.pScore.pLevel; },
     0, "WARNING: clProfiles::mLoadData -> pScore.pLevel -5 out of range, set to 0"},
    {"level max", [](Defs::clData& d) { d.pScore.pLevel = kInt32Max; },
     [](const Defs::clData& d) { return d.pScore.pLevel; }, kInt32Max, nullptr},
    {"tokens max", [](Defs::clData& d) { d.pShop.pTokens = kInt64Max; },
     [](const Defs::clData& d) { return d.pShop.pTokens; }, kInt64Max, nullptr},
    {"tokens negative", [](Defs::clData& d) { d.pShop.pTokens = -1; },
     [](const Defs::clData& d) { return d.pShop.pTokens; }, 0,
     "WARNING: clProfiles::mLoadData -> pShop.pTokens -1 out of range, set to 0"},
    {"strength max", [](Defs::clData& d) { d.pIdleData.strengthLevel = kInt32Max; },
     [](const Defs::clData& d) { return d.pIdleData.strengthLevel; }, 50,
     "WARNING: clProfiles::mLoadData -> pIdleData.strengthLevel 2147483647 out of range, set to 50"},
    {"speed max", [](Defs::clData& d) { d.pIdleData.speedLevel = kInt32Max; },
     [](const Defs::clData& d) { return d.pIdleData.speedLevel; }, 50,
     "WARNING: clProfiles::mLoadData -> pIdleData.speedLevel 2147483647 out of range, set to 50"},
    {"skipping 51", [](Defs::clData& d) { d.pIdleData.skippingLevel = 51; },
     [](const Defs::clData& d) { return d.pIdleData.skippingLevel; }, 50,
     "WARNING: clProfiles::mLoadData -> pIdleData.skippingLevel 51 out of range, set to 50"},
    {"offline -1", [](Defs::clData& d) { d.pIdleData.offlineLevel = -1; },
     [](const Defs::clData& d) { return d.pIdleData.offlineLevel; }, 0,
     "WARNING: clProfiles::mLoadData -> pIdleData.offlineLevel -1 out of range, set to 0"},
    {"offline 50", [](Defs::clData& d) { d.pIdleData.offlineLevel = 50; },
     [](const Defs::clData& d) { return d.pIdleData.offlineLevel; }, 50, nullptr},
    {"construct level 100", [](Defs::clData& d) { d.pConstructsData[3].level = 100; },
     [](const Defs::clData& d) { return d.pConstructsData[3].level; }, 99,
     "WARNING: clProfiles::mLoadData -> pConstructsData[3].level 100 out of range, set to 99"},
    {"construct level -2", [](Defs::clData& d) { d.pConstructsData[39].level = -2; },
     [](const Defs::clData& d) { return d.pConstructsData[39].level; }, 0,
     "WARNING: clProfiles::mLoadData -> pConstructsData[39].level -2 out of range, set to 0"},
    {"construct level 99", [](Defs::clData& d) { d.pConstructsData[0].level = 99; },
     [](const Defs::clData& d) { return d.pConstructsData[0].level; }, 99, nullptr},
    {"stash -7", [](Defs::clData& d) { d.pConstructsData[0].stash = -7; },
     [](const Defs::clData& d) { return d.pConstructsData[0].stash; }, 0,
     "WARNING: clProfiles::mLoadData -> pConstructsData[0].stash -7 out of range, set to 0"},
    {"stash max", [](Defs::clData& d) { d.pConstructsData[0].stash = kInt32Max; },
     [](const Defs::clData& d) { return d.pConstructsData[0].stash; }, kInt32Max, nullptr},
    {"shop index 25", [](Defs::clData& d) { d.pShop.pIndex = 25; }, [](const Defs::clData& d) { return d.pShop.pIndex; },
     24, "WARNING: clProfiles::mLoadData -> pShop.pIndex 25 out of range, set to 24"},
    {"shop index -1", [](Defs::clData& d) { d.pShop.pIndex = -1; }, [](const Defs::clData& d) { return d.pShop.pIndex; },
     0, "WARNING: clProfiles::mLoadData -> pShop.pIndex -1 out of range, set to 0"},
    {"language 6", [](Defs::clData& d) { d.pPrefs.pLanguage = 6; },
     [](const Defs::clData& d) { return d.pPrefs.pLanguage; }, 5,
     "WARNING: clProfiles::mLoadData -> pPrefs.pLanguage 6 out of range, set to 5"},
    {"language 5", [](Defs::clData& d) { d.pPrefs.pLanguage = 5; },
     [](const Defs::clData& d) { return d.pPrefs.pLanguage; }, 5, nullptr},
    {"objective -1", [](Defs::clData& d) { d.pShelterData.objectiveIndex = -1; },
     [](const Defs::clData& d) { return d.pShelterData.objectiveIndex; }, 0,
     "WARNING: clProfiles::mLoadData -> pShelterData.objectiveIndex -1 out of range, set to 0"},
    {"version 9", [](Defs::clData& d) { d.pVersion = 9; }, [](const Defs::clData& d) { return d.pVersion; }, 9,
     nullptr},
};

TEST(ProfileClamp, EachOutOfRangeValueIsBroughtIntoRangeWithItsOwnWarning) {
  for (const ClampCase& c : kClampCases) {
    SCOPED_TRACE(c.name);
    Defs::clData d = Defs::mNewData(kCreationTicks);
    c.set(d);
    // Taken after the bad or borderline value is in place, so for the in-range rows it proves that
    // clamping left the whole record alone.
    Defs::clData expected = d;
    platform::log::Capture capture;
    // The result is the number of values changed, which matches the number of warnings logged.
    const int changed = ClampProfileData(d);
    EXPECT_EQ(c.get(d), c.expected);
    if (c.warning) {
      EXPECT_EQ(changed, 1);
      EXPECT_EQ(capture.Lines(), std::vector<std::string>{c.warning});
    } else {
      EXPECT_EQ(changed, 0);
      EXPECT_TRUE(capture.Lines().empty());
      EXPECT_EQ(d, expected);
    }
  }
}

TEST(ProfileClamp, OnlyTheBadValuesChange) {
  Defs::clData d = DistinctRecord();
  d.pScore.pLevel = -5;
  d.pIdleData.strengthLevel = kInt32Max;
  d.pIdleData.speedLevel = kInt32Max;
  d.pIdleData.skippingLevel = kInt32Max;
  d.pIdleData.offlineLevel = kInt32Max;
  // The highest balance is in range, and so is version 9 below; both must come through beside the
  // repaired fields.
  d.pShop.pTokens = kInt64Max;
  d.pVersion = 9;
  Defs::clData expected = d;
  expected.pScore.pLevel = 0;
  expected.pIdleData.strengthLevel = expected.pIdleData.speedLevel = expected.pIdleData.skippingLevel =
      expected.pIdleData.offlineLevel = 50;
  // DistinctRecord's construct levels are above their cap too.
  for (Defs::stConstructData& c : expected.pConstructsData) c.level = 99;
  platform::log::Capture capture;
  // 1 for the level, 4 for the idle levels and 40 for the construct levels.
  EXPECT_EQ(ClampProfileData(d), 45);
  EXPECT_EQ(d, expected);
  EXPECT_EQ(capture.Count("WARNING: "), 45u);
}

}  // namespace
