#pragma once
// The player's profile record: everything the game keeps between launches
// (the sound settings have a file of their own). The byte layout of the
// file is in clProfileFile.h.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/core/clGameDefs.h"

struct clProfileManagerDefs {
  static constexpr int32_t cDATA_VERSION = 1;
  static constexpr const char* cDATA_FILENAME = "profiles.dat";
  static constexpr int cSTORED_GAME_THINGS_COUNT = 40;
  static constexpr int cSTORED_CONSTRUCTS = 40;
  // The product (character) slots; the file holds one byte per slot.
  static constexpr int cNUMBER_PRODUCTS = clGameDefs::cNUMBER_PRODUCTS;
  static_assert(cNUMBER_PRODUCTS == 25, "the 908-byte file layout holds 25 product slots");
  // The file is always this long: no header, no gaps.
  static constexpr size_t cDATA_FILE_SIZE = 908;

  // Ranges values read from the file are brought into before use.
  static constexpr int32_t cMAX_UPGRADE_LEVEL = 50;     // clIdleManager::cMAX_LEVEL
  static constexpr int32_t cMAX_CONSTRUCT_LEVEL = 99;   // clConstruct::cCONSTRUCT_MAX_LEVEL
  static constexpr int32_t cLANGUAGE_LAST_IDX = 5;      // clGameData::cLANGUAGE_LAST_IDX

  struct stPrefs {
    int32_t pLanguage = 0;
    bool pVibration = true;
    bool operator==(const stPrefs&) const = default;
  };

  struct stScore {
    int32_t pPrevious = 0;
    int32_t pCurrent = 0;
    int32_t pBest = 0;
    bool pNewBest = false;  // not stored
    int32_t pLevel = 0;
    int32_t pBossLevel = 0;
    bool operator==(const stScore&) const = default;
  };

  struct stShop {
    int64_t pTokens = 0;
    int32_t pIndex = 0;
    std::array<bool, cNUMBER_PRODUCTS> pProduct = {true};  // slot 0 is owned from the start
    // A store-layer flag the game does not use; kept as loaded and written back.
    bool pReserved = false;
    bool operator==(const stShop&) const = default;
  };

  struct stRate {
    bool pEnabled = true;
    bool pActive = true;  // not stored: true at every launch
    bool pReview = false;
    int32_t pCount = 0;
    bool operator==(const stRate&) const = default;
  };

  struct stIdleData {
    int32_t strengthLevel = 0;
    int32_t speedLevel = 0;
    int32_t skippingLevel = 0;
    int32_t offlineLevel = 0;
    int32_t targetLevel = 0;
    int64_t lastSession = 0;  // local ticks (platform/time/date_time.h)
    bool operator==(const stIdleData&) const = default;
  };

  struct stGameResources {
    std::array<int32_t, cSTORED_GAME_THINGS_COUNT> things{};
    bool operator==(const stGameResources&) const = default;
  };

  struct stShelterData {
    bool shelterTutorial = true;
    int32_t objectiveIndex = 0;
    bool operator==(const stShelterData&) const = default;
  };

  struct stMarketData {
    bool marketTutorial = true;
    bool operator==(const stMarketData&) const = default;
  };

  struct stConstructData {
    int32_t level = 0;  // 0 = not built
    int32_t stash = 0;
    int64_t lastSession = 0;  // local ticks
    bool operator==(const stConstructData&) const = default;
  };

  struct clData {
    int32_t pVersion = cDATA_VERSION;
    bool pTutorial = true;
    stPrefs pPrefs;
    stScore pScore;
    stShop pShop;
    stRate pRate;
    stIdleData pIdleData;
    stGameResources pGameResources;
    stShelterData pShelterData;
    stMarketData pMarketData;
    std::array<stConstructData, cSTORED_CONSTRUCTS> pConstructsData{};
    bool operator==(const clData&) const = default;
  };

  // A new profile: the defaults above, with every time stamp set to the
  // moment of creation.
  static clData mNewData(int64_t aCreationTicks) {
    clData data;
    data.pIdleData.lastSession = aCreationTicks;
    for (stConstructData& c : data.pConstructsData) c.lastSession = aCreationTicks;
    return data;
  }
};
