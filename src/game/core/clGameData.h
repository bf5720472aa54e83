#pragma once
// The global run record (score, tokens, mode, running flag) and the
// localisation record (device country and language, language index, Europe
// flag). Everything is static: one run and one device at a time.
#include <array>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

class clGameData {
 public:
  enum class enGameMode : int { Null = 0, Tutorial = 1, Normal = 2 };

  struct stProperties {
    int pPoints = 0;
    int pTokens = 0;
  };
  struct stGame {
    enGameMode pMode = enGameMode::Null;
    bool pRunning = false;
    bool pActive = false;
    bool pRated = false;
    bool pPaused = false;
    float pSpeed = 0;
  };
  struct stPlayer {
    int pID = 0;
    glm::vec3 pPosition{0, 0, 0};
  };
  struct stLocalization {
    std::string pCountry;
    std::string pLanguage;
    int pLanguageIdx = 0;
    bool pEurope = false;
  };
  // What the device reports about its locale (two-letter codes, may be empty).
  struct stDeviceLocale {
    std::string pCountry;
    std::string pLanguage;
  };

  static stProperties pProperties;
  static stGame pGame;
  static stPlayer pPlayer;
  static stLocalization pLocalization;
  static inline int cLANGUAGE_LAST_IDX = 5;

  static inline const std::string cLANGUAGE_CODE_ENGLISH = "en";
  static inline const std::string cLANGUAGE_CODE_PORTUGUES = "pt";
  static inline const std::string cLANGUAGE_CODE_SPANISH = "es";
  static inline const std::string cLANGUAGE_CODE_FRENCH = "fr";
  static inline const std::string cLANGUAGE_CODE_CHINESE = "zh";
  static constexpr int cLANGUAGE_IDX_EN = 0;
  static constexpr int cLANGUAGE_IDX_PT = 1;
  static constexpr int cLANGUAGE_IDX_BR = 2;
  static constexpr int cLANGUAGE_IDX_ES = 3;
  static constexpr int cLANGUAGE_IDX_FR = 4;
  static constexpr int cLANGUAGE_IDX_CN = 5;

  // Countries whose players get the European treatment; compared exactly.
  static constexpr std::array<std::string_view, 65> cCOUNTRY_CODES_EU = {
      "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU",
      "IE", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES",
      "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE", "MF", "GI", "AX", "PM", "GL",
      "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG", "KY",
      "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG"};

  // Clears the run: points, tokens, every game flag, the player; the game
  // speed goes back to its default. The localisation is kept.
  static void mReset();
  // Fills the localisation from the device at boot.
  static void mInitiate();
  // The same, from a given locale (the device's, or a test's).
  static void mInitiate(const stDeviceLocale& aLocale);
  // The device's locale. Only the phone builds can ask the device; elsewhere
  // both codes are empty.
  static stDeviceLocale mReadDeviceLocale();
  // Exact, case-sensitive match against cCOUNTRY_CODES_EU; "" never matches.
  static bool mIsEuropeanCountry(std::string_view aCountry);
};

// Defined out of the class: the records must be complete first.
inline clGameData::stProperties clGameData::pProperties{};
inline clGameData::stGame clGameData::pGame{};
inline clGameData::stPlayer clGameData::pPlayer{};
inline clGameData::stLocalization clGameData::pLocalization{};
