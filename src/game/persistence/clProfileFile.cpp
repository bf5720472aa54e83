#include "game/persistence/clProfileFile.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/files/binary_reader.h"
#include "platform/files/binary_writer.h"
#include "platform/log/log.h"

using Defs = clProfileManagerDefs;

std::vector<uint8_t> EncodeProfileData(const Defs::clData& aData) {
  platform::BinaryWriter w;
  w.WriteInt32(aData.pVersion);
  w.WriteBool(aData.pTutorial);
  w.WriteInt32(aData.pPrefs.pLanguage);
  w.WriteBool(aData.pPrefs.pVibration);
  w.WriteInt32(aData.pScore.pPrevious);
  w.WriteInt32(aData.pScore.pCurrent);
  w.WriteInt32(aData.pScore.pBest);
  w.WriteInt32(aData.pScore.pLevel);
  w.WriteInt32(aData.pScore.pBossLevel);
  w.WriteInt64(aData.pShop.pTokens);
  w.WriteInt32(aData.pShop.pIndex);
  for (bool owned : aData.pShop.pProduct) w.WriteBool(owned);
  w.WriteBool(aData.pShop.pReserved);
  w.WriteBool(aData.pRate.pEnabled);
  w.WriteBool(aData.pRate.pReview);
  w.WriteInt32(aData.pRate.pCount);
  w.WriteInt32(aData.pIdleData.strengthLevel);
  w.WriteInt32(aData.pIdleData.speedLevel);
  w.WriteInt32(aData.pIdleData.skippingLevel);
  w.WriteInt32(aData.pIdleData.offlineLevel);
  w.WriteInt32(aData.pIdleData.targetLevel);
  w.WriteInt64(aData.pIdleData.lastSession);
  for (int32_t amount : aData.pGameResources.things) w.WriteInt32(amount);
  w.WriteBool(aData.pShelterData.shelterTutorial);
  w.WriteInt32(aData.pShelterData.objectiveIndex);
  w.WriteBool(aData.pMarketData.marketTutorial);
  for (const Defs::stConstructData& c : aData.pConstructsData) {
    w.WriteInt32(c.level);
    w.WriteInt32(c.stash);
    w.WriteInt64(c.lastSession);
  }
  return w.Bytes();
}

namespace {

// Sets each field, in layout order, that the bytes hold whole; a field cut
// short and all after it are left as they are.
void ReadFields(platform::BinaryReader& r, Defs::clData& d) {
  auto take = [&r]<class T>(T& field) {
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
  };
  take(d.pVersion);
  take(d.pTutorial);
  take(d.pPrefs.pLanguage);
  take(d.pPrefs.pVibration);
  take(d.pScore.pPrevious);
  take(d.pScore.pCurrent);
  take(d.pScore.pBest);
  take(d.pScore.pLevel);
  take(d.pScore.pBossLevel);
  take(d.pShop.pTokens);
  take(d.pShop.pIndex);
  for (bool& owned : d.pShop.pProduct) take(owned);
  take(d.pShop.pReserved);
  take(d.pRate.pEnabled);
  take(d.pRate.pReview);
  take(d.pRate.pCount);
  take(d.pIdleData.strengthLevel);
  take(d.pIdleData.speedLevel);
  take(d.pIdleData.skippingLevel);
  take(d.pIdleData.offlineLevel);
  take(d.pIdleData.targetLevel);
  take(d.pIdleData.lastSession);
  for (int32_t& amount : d.pGameResources.things) take(amount);
  take(d.pShelterData.shelterTutorial);
  take(d.pShelterData.objectiveIndex);
  take(d.pMarketData.marketTutorial);
  for (Defs::stConstructData& c : d.pConstructsData) {
    take(c.level);
    take(c.stash);
    take(c.lastSession);
  }
}

}  // namespace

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

int ClampProfileData(Defs::clData& aData) {
  int changed = 0;
  changed += ClampField(aData.pPrefs.pLanguage, 0, Defs::cLANGUAGE_LAST_IDX, "pPrefs.pLanguage");
  changed += ClampField(aData.pScore.pLevel, 0, cINT32_MAX, "pScore.pLevel");
  changed += ClampField(aData.pShop.pTokens, int64_t{0}, cINT64_MAX, "pShop.pTokens");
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
