#include "frame/clGameData.h"

#include "frame/clGameDefs.h"

void clGameData::mReset() {
  pProperties = {};
  pGame = {};
  pGame.pSpeed = clGameDefs::cGAME_SPEED_DEFAULT;
  pPlayer = {};
}

void clGameData::mInitiate() { mInitiate(mReadDeviceLocale()); }

void clGameData::mInitiate(const stDeviceLocale& aLocale) {
  pLocalization.pCountry = aLocale.pCountry;
  pLocalization.pLanguage = aLocale.pLanguage;
  // The shown language is chosen on the options screen, never from the device.
  pLocalization.pLanguageIdx = 0;
  pLocalization.pEurope = mIsEuropeanCountry(pLocalization.pCountry);
}

clGameData::stDeviceLocale clGameData::mReadDeviceLocale() {
  // The phone builds ask the device bridge; the desktop build has no such
  // source yet and reports an empty locale.
  return {};
}

bool clGameData::mIsEuropeanCountry(std::string_view aCountry) {
  if (aCountry.empty()) return false;
  for (std::string_view code : cCOUNTRY_CODES_EU)
    if (code == aCountry) return true;
  return false;
}
