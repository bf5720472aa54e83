/*
 * Turns the profile record into a fixed run of bytes and back, and pulls loaded values into usable
 * ranges. Nothing in the bytes marks a field, so the writer and the reader must list the same
 * fields in the same order and widths, and a change to one needs the same change in the other and
 * in the size constant. Loading takes two calls: DecodeProfileData accepts the values as stored,
 * then ClampProfileData corrects them.
 */
#include "persistence/clProfileFile.h"

#include <string>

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
  // 40 amounts of 4 bytes each take 160 bytes, from offset 102 up to 262.
  for (int32_t amount : aData.pGameResources.things) w.WriteInt32(amount);
  w.WriteBool(aData.pShelterData.shelterTutorial);
  w.WriteInt32(aData.pShelterData.objectiveIndex);
  w.WriteBool(aData.pMarketData.marketTutorial);
  // Each construct takes 4 + 4 + 8 = 16 bytes, so 40 of them fill 640 bytes from offset 268 and
  // end the record at 908.
  for (const Defs::stConstructData& c : aData.pConstructsData) {
    w.WriteInt32(c.level);
    w.WriteInt32(c.stash);
    w.WriteInt64(c.lastSession);
  }
  return w.Bytes();
}

bool DecodeProfileData(std::span<const uint8_t> aBytes, Defs::clData& aData) {
  if (aBytes.size() < Defs::cDATA_FILE_SIZE) return false;
  // Read into a copy so a reader failure could never leave a half-filled record.
  Defs::clData d = aData;
  // Bytes past the record are cut off here, so the Remaining() test below measures the layout
  // against the size constant, not against the length of the input.
  platform::BinaryReader r(aBytes.first(Defs::cDATA_FILE_SIZE));
  d.pVersion = r.ReadInt32();
  d.pTutorial = r.ReadBool();
  d.pPrefs.pLanguage = r.ReadInt32();
  d.pPrefs.pVibration = r.ReadBool();
  d.pScore.pPrevious = r.ReadInt32();
  d.pScore.pCurrent = r.ReadInt32();
  d.pScore.pBest = r.ReadInt32();
  d.pScore.pLevel = r.ReadInt32();
  d.pScore.pBossLevel = r.ReadInt32();
  d.pShop.pTokens = r.ReadInt64();
  d.pShop.pIndex = r.ReadInt32();
  for (bool& owned : d.pShop.pProduct) owned = r.ReadBool();
  d.pShop.pReserved = r.ReadBool();
  d.pRate.pEnabled = r.ReadBool();
  d.pRate.pReview = r.ReadBool();
  d.pRate.pCount = r.ReadInt32();
  d.pIdleData.strengthLevel = r.ReadInt32();
  d.pIdleData.speedLevel = r.ReadInt32();
  d.pIdleData.skippingLevel = r.ReadInt32();
  d.pIdleData.offlineLevel = r.ReadInt32();
  d.pIdleData.targetLevel = r.ReadInt32();
  d.pIdleData.lastSession = r.ReadInt64();
  for (int32_t& amount : d.pGameResources.things) amount = r.ReadInt32();
  d.pShelterData.shelterTutorial = r.ReadBool();
  d.pShelterData.objectiveIndex = r.ReadInt32();
  d.pMarketData.marketTutorial = r.ReadBool();
  for (Defs::stConstructData& c : d.pConstructsData) {
    c.level = r.ReadInt32();
    c.stash = r.ReadInt32();
    c.lastSession = r.ReadInt64();
  }
  if (!r.Ok() || r.Remaining() != 0) return false;  // the layout and its size disagree
  aData = d;
  return true;
}

namespace {

// Clamps one value into [aMin, aMax], logging when it had to.
template <class T>
int ClampField(T& aValue, T aMin, T aMax, const std::string& aField) {
  if (aValue >= aMin && aValue <= aMax) return 0;
  // Kept for the log line, since the value itself is overwritten next.
  const T was = aValue;
  aValue = aValue < aMin ? aMin : aMax;
  platform::log::Warning("WARNING: clProfiles::mLoadData -> " + aField + " " + std::to_string(was) +
                         " out of range, set to " + std::to_string(aValue));
  return 1;
}

constexpr int32_t cINT32_MAX = INT32_MAX;
constexpr int64_t cINT64_MAX = INT64_MAX;

}  // namespace

// Changes the record in place. Fields not named here keep what was stored, such as pRate.pCount,
// for which mGetRate has its own guard.
int ClampProfileData(Defs::clData& aData) {
  int changed = 0;
  changed += ClampField(aData.pPrefs.pLanguage, 0, Defs::cLANGUAGE_LAST_IDX, "pPrefs.pLanguage");
  // With the type's own maximum as the upper bound, only negative values change: -5 becomes 0.
  changed += ClampField(aData.pScore.pLevel, 0, cINT32_MAX, "pScore.pLevel");
  // The zero has to be an int64_t: ClampField deduces a single T from the value and both bounds,
  // and a plain 0 would make it int for one of them.
  changed += ClampField(aData.pShop.pTokens, int64_t{0}, cINT64_MAX, "pShop.pTokens");
  // pIndex counts from zero, so a stored value equal to cNUMBER_PRODUCTS is already one too far
  // and drops to the last product.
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
    // Gives the log the exact entry, such as "pConstructsData[3].level". lastSession is not
    // limited.
    const std::string name = "pConstructsData[" + std::to_string(i) + "].";
    changed += ClampField(c.level, 0, Defs::cMAX_CONSTRUCT_LEVEL, name + "level");
    changed += ClampField(c.stash, 0, cINT32_MAX, name + "stash");
  }
  return changed;
}
