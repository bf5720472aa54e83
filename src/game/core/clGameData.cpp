#include "game/core/clGameData.h"

#include "game/core/clGameDefs.h"
#include "platform/device/locale.h"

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
  // Phones ask the device bridge; the desktop reads the locale variables.
  platform::device::Locale l = platform::device::DeviceLocale();
  stDeviceLocale out;
  out.pLanguage = l.language;
  out.pCountry = l.country;
  return out;
}

bool clGameData::mIsEuropeanCountry(std::string_view aCountry) {
  if (aCountry.empty()) return false;
  for (std::string_view code : cCOUNTRY_CODES_EU)
    if (code == aCountry) return true;
  return false;
}
