#pragma once
// Keeps the player's profile in memory and in "profiles.dat" in the data
// folder. Made at boot; loads (or creates) the file when it is created, so
// the profile is there before anything asks for it. Callers change the
// profile through these accessors and ask for the save; only the setters
// marked "saves" write by themselves.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/clProfileManagerDefs.h"
#include "platform/scene/component.h"

class clProfileManager : public platform::Component {
 public:
  // The rate prompt is offered at these considerations.
  static constexpr int32_t cRATE_AT_RUN_A = 10;
  static constexpr int32_t cRATE_AT_RUN_B = 20;
  // Answers to the rate prompt (mSetRate).
  static constexpr int cRATE_ACCEPTED = 1;
  static constexpr int cRATE_DECLINED = 2;

  std::filesystem::path pFilePath;
  clProfileManagerDefs::clData pData = clProfileManagerDefs::mNewData(0);
  bool pDataExists = false;  // the file was there when the manager was made
  // The first save of this launch that failed: its errno and the reason in
  // the log (0 and empty while every save has worked).
  int pSaveError = 0;
  std::string pSaveErrorText;

  void Awake() override { mInitiate(); }

  // Writes the whole record (keeping the previous file as "profiles.dat.bak");
  // false and a log line on failure, the record unchanged.
  bool mSaveData();
  // Reads the whole record; falls back to the backup when the file is
  // missing, short or unreadable. With no whole record in either, the
  // fields a short file holds are kept and the rest are new. False when
  // neither file was whole.
  bool mLoadData();

  void mSetTutorial(bool aEnabled) { pData.pTutorial = aEnabled; }
  bool mGetTutorial() const { return pData.pTutorial; }

  void mSetPrefsLanguage(int32_t aIdx);  // saves
  int32_t mGetPrefsLanguage() const { return pData.pPrefs.pLanguage; }
  void mSetVibration(bool value);  // saves
  bool mGetVibration() const { return pData.pPrefs.pVibration; }

  // The last run's score; a score above the best moves the old best to
  // previous and sets the new-best flag.
  void mSetScore(int32_t aValue);
  void mGetScore(int32_t& aPrevious, int32_t& aCurrent, int32_t& aBest, bool& aNewBest) const;
  int32_t mGetScoreCurrent() const { return pData.pScore.pCurrent; }
  int32_t mGetScoreBest() const { return pData.pScore.pBest; }
  int32_t mGetBest() const { return pData.pScore.pBest; }
  void mSetLevel(int32_t aLevel) { pData.pScore.pLevel = aLevel; }
  // One level up; the last level stays the last, as a wrap would read back
  // as a damaged profile and start the player over.
  void mIncLevel() {
    if (pData.pScore.pLevel < INT32_MAX) ++pData.pScore.pLevel;
  }
  int32_t mGetLevel() const { return pData.pScore.pLevel; }
  void mSetBossLevel(int32_t aLevel) { pData.pScore.pBossLevel = aLevel; }
  int32_t mGetBossLevel() const { return pData.pScore.pBossLevel; }

  int64_t mGetShopTokens() const { return pData.pShop.pTokens; }
  // Neither addition nor subtraction wraps: they stop at the int64 limits,
  // and the balance never goes below 0.
  void mAddShopTokens(int64_t aValue);
  void mSetShopTokens(int64_t aValue) { pData.pShop.pTokens = aValue; }
  void mDecShopTokens(int64_t aValue);
  int32_t mGetShopIndex() const { return pData.pShop.pIndex; }
  void mSetShopIndex(int32_t aValue) { pData.pShop.pIndex = aValue; }
  clProfileManagerDefs::stShop mGetShopData() const { return pData.pShop; }
  // Tokens, index and product flags; the reserved flag stays as loaded.
  void mSetShopData(const clProfileManagerDefs::stShop& aData);
  // False for a slot outside 0 … 24.
  bool mGetShopPurchaseState(int aID) const;
  bool mGetProductsAvailableForPurchase() const;
  int mGetRandomProductForPurchase() const;

  bool mGetRateEnabled() const { return pData.pRate.pEnabled; }
  bool mGetRateReview() const { return pData.pRate.pReview; }
  bool mGetRate();             // saves
  void mSetRate(int aAction);  // saves

  clProfileManagerDefs::stIdleData mGetIdleData() const { return pData.pIdleData; }
  void mSetIdleData(const clProfileManagerDefs::stIdleData& aData) { pData.pIdleData = aData; }
  // The live list: callers may change amounts in place.
  std::array<int32_t, clProfileManagerDefs::cSTORED_GAME_THINGS_COUNT>& mGetGameResources() {
    return pData.pGameResources.things;
  }
  void mSetGameResources(const clProfileManagerDefs::stGameResources& aData) {
    pData.pGameResources.things = aData.things;
  }
  void mSetGameResources(const std::array<int32_t, clProfileManagerDefs::cSTORED_GAME_THINGS_COUNT>& aThings) {
    pData.pGameResources.things = aThings;
  }
  clProfileManagerDefs::stShelterData mGetShelterData() const { return pData.pShelterData; }
  void mSetShelterData(const clProfileManagerDefs::stShelterData& aData) { pData.pShelterData = aData; }
  clProfileManagerDefs::stMarketData mGetMarketData() const { return pData.pMarketData; }
  void mSetMarketData(const clProfileManagerDefs::stMarketData& aData) { pData.pMarketData = aData; }
  clProfileManagerDefs::stConstructData mGetGameConstruct(int constructIndex) const;
  void mSetGameConstruct(int constructIndex, const clProfileManagerDefs::stConstructData& aData);

 private:
  enum class eBackupAlone { None, Partial, Whole };

  void mInitiate();
  bool mWrite(bool aKeepBackup);
  void mTake(const std::vector<uint8_t>& aBytes, const std::filesystem::path& aFrom);
  // With no main file: loads what the backup holds and writes the main file
  // from it. None when there is no readable backup (nothing is written).
  eBackupAlone mLoadBackupAlone();
};
