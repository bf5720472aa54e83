/*
 * Holds one profile record in memory and moves it to and from disk. At creation the record starts
 * as a new profile, then takes the main file's values, else the backup's, else the whole fields
 * left in a cut-off file; what was recovered in place of a whole main file is written back at
 * once. After that the accessors work on the memory copy, and a save rewrites the entire file. The
 * file path is set during creation, so loading and saving must come after it.
 */
#include "game/persistence/clProfileManager.h"

#include <cerrno>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "game/persistence/clProfileFile.h"
#include "platform/files/data_dir.h"
#include "platform/files/file_io.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/time/clock.h"

namespace fs = std::filesystem;
using Defs = clProfileManagerDefs;

PLATFORM_COMPONENT(clProfileManager) {}

namespace {

constexpr size_t cSIZE = Defs::cDATA_FILE_SIZE;

// Holds on to the first error line the file layer writes while it lives, so
// the save failure can carry its reason.
using platform::log::FirstError;

void LoadWarning(const std::string& aText) {
  platform::log::Warning("clProfiles::mLoadData -> " + aText);
}

// A file with the whole record (possibly more, which is ignored).
bool Usable(const std::optional<std::vector<uint8_t>>& aBytes) { return aBytes && aBytes->size() >= cSIZE; }

}  // namespace

void clProfileManager::mInitiate() {
  // The new profile has to be in place before loading, because decoding a cut-off file sets only
  // the fields it reaches and leaves the rest as they are here.
  pData = Defs::mNewData(GetScene().GetServices().clock->NowLocalTicks());
  platform::EnsureDataDir();
  pFilePath = platform::DataDir() / Defs::cDATA_FILENAME;
  std::error_code ec;
  pDataExists = fs::exists(pFilePath, ec);
  if (pDataExists) {
    mLoadData();
  } else if (mLoadBackupAlone() == eBackupAlone::None) {
    // Reached only when neither file gave anything; after a recovery from the backup,
    // mLoadBackupAlone has already written the main file in its own way.
    mSaveData();
  }
}

bool clProfileManager::mSaveData() { return mWrite(true); }

bool clProfileManager::mWrite(bool aKeepBackup) {
  const std::vector<uint8_t> bytes = EncodeProfileData(pData);
  // Must exist before the write starts, as it catches only lines logged during its lifetime.
  FirstError error;
  int errorCode = 0;
  platform::AtomicOptions options;
  options.keepBackup = aKeepBackup;
  options.errorOut = &errorCode;
  if (platform::WriteFileAtomic(pFilePath, bytes, options)) return true;
  const std::string reason = error.Reason();
  platform::log::Error("clProfiles::mSaveData -> Exception: " + reason);
  if (pSaveError == 0) {
    // EIO stands in when the writer gave no code: 0 means no failure so far, and storing it would
    // let the next failure replace this one.
    pSaveError = errorCode != 0 ? errorCode : EIO;
    pSaveErrorText = reason;
  }
  return false;
}

void clProfileManager::mTake(const std::vector<uint8_t>& aBytes, const fs::path& aFrom) {
  if (aBytes.size() > cSIZE)
    LoadWarning(aFrom.string() + " has more than " + std::to_string(cSIZE) + " bytes; reading the first " +
                std::to_string(cSIZE));
  // The result is ignored, so callers pass only bytes that Usable accepted. Clamping comes second
  // because decoding takes values as stored.
  DecodeProfileData(aBytes, pData);
  ClampProfileData(pData);
}

clProfileManager::eBackupAlone clProfileManager::mLoadBackupAlone() {
  const fs::path backupPath = platform::BesidePath(pFilePath, ".bak");
  const std::optional<std::vector<uint8_t>> backup = platform::ReadFile(backupPath, cSIZE + 1);
  if (!backup) return eBackupAlone::None;
  // The main file is written from the backup at once; the backup stays as
  // it is, so no save of this launch can put defaults over it.
  if (Usable(backup)) {
    LoadWarning(pFilePath.string() + " is missing; using the backup " + backupPath.string());
    mTake(*backup, backupPath);
    // A failed write does not undo the load: the record in memory stays good and the failure is
    // kept in pSaveError.
    mWrite(false);
    return eBackupAlone::Whole;
  }
  LoadWarning(pFilePath.string() + " is missing and the backup " + backupPath.string() + " has " +
              std::to_string(backup->size()) + " bytes, fewer than " + std::to_string(cSIZE) +
              "; keeping the fields it holds");
  // Fields past the cut keep what pData held, at launch the new profile. From a 100-byte backup
  // the idle levels (bytes 74 to 93) are kept, but the idle time stamp (94 to 101) is not.
  DecodeProfileDataPrefix(*backup, pData);
  ClampProfileData(pData);
  mWrite(false);
  return eBackupAlone::Partial;
}

bool clProfileManager::mLoadData() {
  const fs::path backupPath = platform::BesidePath(pFilePath, ".bak");
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link whose target is gone counts as present and
  // is handled as a damaged file, not a missing one.
  const bool mainExists = fs::exists(fs::symlink_status(pFilePath, ec));
  // One byte more than a record, to tell an oversized file.
  const std::optional<std::vector<uint8_t>> main = platform::ReadFile(pFilePath, cSIZE + 1);

  // Nothing is written here even if clamping changed values; the corrected ones reach the file
  // with the next save.
  if (Usable(main)) {
    mTake(*main, pFilePath);
    return true;
  }
  if (!mainExists) return mLoadBackupAlone() == eBackupAlone::Whole;

  LoadWarning("Exception: " + pFilePath.string() + " " +
              (main ? "has " + std::to_string(main->size()) + " bytes, fewer than " + std::to_string(cSIZE)
                    : std::string("cannot be read")));

  // Whatever is there is kept aside before anything is written over it.
  const fs::path damagedPath = platform::BesidePath(pFilePath, ".damaged");
  // Decides below whether the main file may be overwritten without a backup: only once its content
  // is held under the other name.
  bool kept = false;
  if (main) {
    kept = platform::WriteFileAtomic(damagedPath, *main);
  } else {
    // rename clears ec when it succeeds, so an error left by the status check above cannot be
    // taken for a failed move.
    fs::rename(pFilePath, damagedPath, ec);  // unreadable: move it as it is
    kept = !ec;
  }
  LoadWarning(kept ? "kept the damaged file as " + damagedPath.string()
                   : "could not keep a copy of the damaged file as " + damagedPath.string());

  const std::optional<std::vector<uint8_t>> backup = platform::ReadFile(backupPath, cSIZE + 1);
  if (Usable(backup)) {
    LoadWarning("using the backup " + backupPath.string());
    mTake(*backup, backupPath);
    // Put a whole main file back at once. The backup stays as it is (unless
    // the damaged file could not be kept: then it goes to the backup instead).
    mWrite(!kept);
    return true;
  }

  // No whole profile anywhere: what was saved before the cut is the best
  // there is, and the rest starts new.
  pData = Defs::mNewData(GetScene().GetServices().clock->NowLocalTicks());
  // An unreadable main file leaves the record entirely new. One of 9 bytes gives version, tutorial
  // and language, and vibration, at offset 9, stays at its default.
  const size_t used = main ? DecodeProfileDataPrefix(*main, pData) : 0;
  ClampProfileData(pData);
  LoadWarning(used > 0 ? "no usable backup; keeping the fields in its first " + std::to_string(used) +
                             " bytes, the rest new"
                       : std::string("no usable backup; starting a new profile"));
  mWrite(!kept);
  return false;
}

// The index is stored unchecked; the range 0 to 5 is enforced only on loading, so callers must
// keep to it.
void clProfileManager::mSetPrefsLanguage(int32_t aIdx) {
  pData.pPrefs.pLanguage = aIdx;
  mSaveData();
}

void clProfileManager::mSetVibration(bool value) {
  pData.pPrefs.pVibration = value;
  mSaveData();
}

void clProfileManager::mSetScore(int32_t aValue) {
  Defs::stScore& s = pData.pScore;
  s.pNewBest = false;
  s.pCurrent = aValue;
  if (s.pBest < aValue) {
    // The old best is copied before it is overwritten. With a best of 50, a score of 70 gives
    // previous 50 and best 70; a second 70 is no new best, since equal scores do not count.
    s.pPrevious = s.pBest;
    s.pBest = aValue;
    s.pNewBest = true;
  }
}

void clProfileManager::mGetScore(int32_t& aPrevious, int32_t& aCurrent, int32_t& aBest, bool& aNewBest) const {
  aPrevious = pData.pScore.pPrevious;
  aCurrent = pData.pScore.pCurrent;
  aBest = pData.pScore.pBest;
  aNewBest = pData.pScore.pNewBest;
}

void clProfileManager::mAddShopTokens(int64_t aValue) {
  int64_t sum;
  // On overflow the sign of aValue tells which limit was crossed. A negative value takes tokens
  // away: 5 plus -8 is -3, stored as 0.
  if (__builtin_add_overflow(pData.pShop.pTokens, aValue, &sum))
    sum = aValue > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  pData.pShop.pTokens = sum < 0 ? 0 : sum;
}

void clProfileManager::mDecShopTokens(int64_t aValue) {
  int64_t rest;
  // The sign test is the reverse of the one for adding, since taking away a negative amount raises
  // the balance.
  if (__builtin_sub_overflow(pData.pShop.pTokens, aValue, &rest))
    rest = aValue < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  pData.pShop.pTokens = rest < 0 ? 0 : rest;
}

void clProfileManager::mSetShopData(const Defs::stShop& aData) {
  pData.pShop.pTokens = aData.pTokens;
  pData.pShop.pIndex = aData.pIndex;
  pData.pShop.pProduct = aData.pProduct;
}

bool clProfileManager::mGetShopPurchaseState(int aID) const {
  if (aID < 0 || aID >= Defs::cNUMBER_PRODUCTS) return false;
  return pData.pShop.pProduct[static_cast<size_t>(aID)];
}

bool clProfileManager::mGetProductsAvailableForPurchase() const {
  for (bool owned : pData.pShop.pProduct)
    if (!owned) return true;
  return false;
}

// Draws from a list of the unowned slots, so one draw is enough: with only 3 and 7 open it picks
// between those two. The 0 returned when all are owned is also a real slot, so callers should ask
// mGetProductsAvailableForPurchase first.
int clProfileManager::mGetRandomProductForPurchase() const {
  std::vector<int> open;
  for (int i = 0; i < Defs::cNUMBER_PRODUCTS; ++i)
    if (!pData.pShop.pProduct[static_cast<size_t>(i)]) open.push_back(i);
  if (open.empty()) {
    platform::log::Error("There are no more products available for unlock!");
    return 0;
  }
  return open[static_cast<size_t>(platform::random().Range(0, static_cast<int>(open.size())))];
}

// Each call that gets past the first check counts as one consideration. The 10th returns true and
// clears pActive, so later calls in this launch do not count; the next launch goes on from 11. The
// 20th offers again, and the 21st turns the prompt off for good.
bool clProfileManager::mGetRate() {
  Defs::stRate& r = pData.pRate;
  if (!r.pEnabled || !r.pActive) return false;
  if (r.pCount < std::numeric_limits<int32_t>::max()) ++r.pCount;  // a stored count may be anything
  mSaveData();
  if (r.pCount == cRATE_AT_RUN_A || r.pCount == cRATE_AT_RUN_B) {
    r.pActive = false;  // once per launch
    return true;
  }
  if (r.pCount > cRATE_AT_RUN_B) {
    r.pEnabled = false;
    // The save above ran before pEnabled changed, so a second one is needed to store it.
    mSaveData();
  }
  return false;
}

// Either answer ends the prompt for good, and only acceptance also sets pReview. Other values
// change nothing but still cause a save.
void clProfileManager::mSetRate(int aAction) {
  if (aAction == cRATE_DECLINED) {
    pData.pRate.pEnabled = false;
  } else if (aAction == cRATE_ACCEPTED) {
    pData.pRate.pEnabled = false;
    pData.pRate.pReview = true;
  }
  mSaveData();
}

Defs::stConstructData clProfileManager::mGetGameConstruct(int constructIndex) const {
  if (constructIndex < 0 || constructIndex >= Defs::cSTORED_CONSTRUCTS) {
    platform::log::Error("Invalid construct index retrival from profiles: " +
                         std::to_string(constructIndex));
    return {0, 0, GetScene().GetServices().clock->NowLocalTicks()};
  }
  return pData.pConstructsData[static_cast<size_t>(constructIndex)];
}

void clProfileManager::mSetGameConstruct(int constructIndex, const Defs::stConstructData& aData) {
  if (constructIndex < 0 || constructIndex >= Defs::cSTORED_CONSTRUCTS) {
    platform::log::Error("Invalid construct index save attempt to profiles: " +
                         std::to_string(constructIndex));
    return;
  }
  // Changes memory only; the caller asks for the save.
  pData.pConstructsData[static_cast<size_t>(constructIndex)] = aData;
}
