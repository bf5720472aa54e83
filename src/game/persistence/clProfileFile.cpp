/*
 * Turns a profile record into its fixed-length byte image and back, and brings loaded values into
 * range. One field list drives both directions: encoding visits a const record and appends,
 * reading visits a mutable one and assigns. Decoding a whole record is all or nothing, while
 * decoding a prefix keeps what arrived whole. Neither judges the values, so the clamp has to run
 * after them. No state is kept between calls.
 */
#include "game/persistence/clProfileFile.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/files/binary_reader.h"
#include "platform/files/binary_writer.h"
#include "platform/log/log.h"

using Defs = clProfileManagerDefs;

namespace {

// Hands every field of the record to `f` in the file's layout order, for
// writing (const record) and reading alike, so the two cannot drift apart.
template <class Data, class F>
void ForEachField(Data& d, F&& f) {
  // Offsets follow from this order alone: pVersion takes bytes 0 to 3 and pTutorial byte 4, so
  // pLanguage starts at 5. Moving, adding or removing a line shifts the fields after it, and files
  // already saved would be read wrongly.
  f(d.pVersion);
  f(d.pTutorial);
  f(d.pPrefs.pLanguage);
  f(d.pPrefs.pVibration);
  f(d.pScore.pPrevious);
  f(d.pScore.pCurrent);
  f(d.pScore.pBest);
  f(d.pScore.pLevel);
  f(d.pScore.pBossLevel);
  f(d.pShop.pTokens);
  f(d.pShop.pIndex);
  for (auto& owned : d.pShop.pProduct) f(owned);
  f(d.pShop.pReserved);
  f(d.pRate.pEnabled);
  f(d.pRate.pReview);
  f(d.pRate.pCount);
  f(d.pIdleData.strengthLevel);
  f(d.pIdleData.speedLevel);
  f(d.pIdleData.skippingLevel);
  f(d.pIdleData.offlineLevel);
  f(d.pIdleData.targetLevel);
  f(d.pIdleData.lastSession);
  for (auto& amount : d.pGameResources.things) f(amount);
  f(d.pShelterData.shelterTutorial);
  f(d.pShelterData.objectiveIndex);
  f(d.pMarketData.marketTutorial);
  // Each construct takes 4 + 4 + 8 = 16 bytes, so 40 of them fill 268 to 907, the end of the file.
  for (auto& c : d.pConstructsData) {
    f(c.level);
    f(c.stash);
    f(c.lastSession);
  }
}

// Sets each field, in layout order, that the bytes hold whole; a field cut
// short and all after it are left as they are.
void ReadFields(platform::BinaryReader& r, Defs::clData& d) {
  // The member's own type picks the read, so changing a type in the record also changes the file
  // layout.
  ForEachField(d, [&r]<class T>(T& field) {
    T v;
    if constexpr (std::is_same_v<T, bool>) {
      v = r.ReadBool();
    } else if constexpr (std::is_same_v<T, int32_t>) {
      v = r.ReadInt32();
    } else {
      static_assert(std::is_same_v<T, int64_t>, "the layout has bools, int32 and int64 only");
      v = r.ReadInt64();
    }
    if (r.Ok()) field = v;
  });
}

}  // namespace

std::vector<uint8_t> EncodeProfileData(const Defs::clData& aData) {
  platform::BinaryWriter w;
  ForEachField(aData, [&w]<class T>(const T& field) {
    if constexpr (std::is_same_v<T, bool>) {
      w.WriteBool(field);
    } else if constexpr (std::is_same_v<T, int32_t>) {
      w.WriteInt32(field);
    } else {
      static_assert(std::is_same_v<T, int64_t>, "the layout has bools, int32 and int64 only");
      w.WriteInt64(field);
    }
  });
  return w.Bytes();
}

bool DecodeProfileData(std::span<const uint8_t> aBytes, Defs::clData& aData) {
  if (aBytes.size() < Defs::cDATA_FILE_SIZE) return false;
  // Read into a copy so a reader failure could never leave a half-filled record.
  Defs::clData d = aData;
  platform::BinaryReader r(aBytes.first(Defs::cDATA_FILE_SIZE));
  ReadFields(r, d);
  if (!r.Ok() || r.Remaining() != 0) return false;  // the layout and its size disagree
  aData = d;
  return true;
}

size_t DecodeProfileDataPrefix(std::span<const uint8_t> aBytes, Defs::clData& aData) {
  // span::first must not be asked for more than the span holds. With 12 bytes, the fields up to
  // pVibration at byte 9 are set, while pPrevious needs bytes 10 to 13 and keeps its value.
  platform::BinaryReader r(aBytes.first(std::min(aBytes.size(), Defs::cDATA_FILE_SIZE)));
  ReadFields(r, aData);
  return r.Position();
}

namespace {

// Clamps one value into [aMin, aMax], logging when it had to.
template <class T>
int ClampField(T& aValue, T aMin, T aMax, const std::string& aField) {
  if (aValue >= aMin && aValue <= aMax) return 0;
  const T was = aValue;
  aValue = aValue < aMin ? aMin : aMax;
  platform::log::Warning("clProfiles::mLoadData -> " + aField + " " + std::to_string(was) +
                         " out of range, set to " + std::to_string(aValue));
  return 1;
}

constexpr int32_t cINT32_MAX = INT32_MAX;
constexpr int64_t cINT64_MAX = INT64_MAX;

}  // namespace

// Fields not listed here pass through as stored, among them targetLevel, pBossLevel and the
// resource amounts, so their users must cope with any int32.
int ClampProfileData(Defs::clData& aData) {
  int changed = 0;
  changed += ClampField(aData.pPrefs.pLanguage, 0, Defs::cLANGUAGE_LAST_IDX, "pPrefs.pLanguage");
  changed += ClampField(aData.pScore.pLevel, 0, cINT32_MAX, "pScore.pLevel");
  // The lower bound is int64_t{0} because all three values must deduce the same T; a plain 0 would
  // not compile.
  changed += ClampField(aData.pShop.pTokens, int64_t{0}, cINT64_MAX, "pShop.pTokens");
  // The index addresses a product slot, so a stored 25 becomes 24.
  changed += ClampField(aData.pShop.pIndex, 0, Defs::cNUMBER_PRODUCTS - 1, "pShop.pIndex");
  changed += ClampField(aData.pIdleData.strengthLevel, 0, Defs::cMAX_UPGRADE_LEVEL,
                        "pIdleData.strengthLevel");
  changed += ClampField(aData.pIdleData.speedLevel, 0, Defs::cMAX_UPGRADE_LEVEL, "pIdleData.speedLevel");
  changed += ClampField(aData.pIdleData.skippingLevel, 0, Defs::cMAX_UPGRADE_LEVEL,
                        "pIdleData.skippingLevel");
  changed += ClampField(aData.pIdleData.offlineLevel, 0, Defs::cMAX_UPGRADE_LEVEL,
                        "pIdleData.offlineLevel");
  changed += ClampField(aData.pShelterData.objectiveIndex, 0, cINT32_MAX, "pShelterData.objectiveIndex");
  for (size_t i = 0; i < aData.pConstructsData.size(); ++i) {
    Defs::stConstructData& c = aData.pConstructsData[i];
    const std::string name = "pConstructsData[" + std::to_string(i) + "].";
    changed += ClampField(c.level, 0, Defs::cMAX_CONSTRUCT_LEVEL, name + "level");
    changed += ClampField(c.stash, 0, cINT32_MAX, name + "stash");
  }
  return changed;
}
