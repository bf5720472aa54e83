/*
 * Passes leaderboard calls to the social service under one fixed leaderboard id. GooglePlaySignIn
 * stores the answer in isGooglePlaySignedIn, which mReportScore relies on, while mShowLeaderboard
 * asks the service directly.
 */
#include "game/services/clGameCenterWrapper.h"

#include "platform/device/social.h"
#include "platform/services.h"

clGameCenterWrapper& clGameCenterWrapper::pInstance() {
  static clGameCenterWrapper instance;
  return instance;
}

void clGameCenterWrapper::mShowLeaderboard() {
  platform::social::Service& service = *platform::CurrentServices().social;
  if (service.IsAuthenticated()) service.ShowLeaderboard(cANDROID_LEADERBOARD_ID);
}

void clGameCenterWrapper::GooglePlaySignIn() {
  // The instance lives until the program ends, so a late answer finds it.
  platform::CurrentServices().social->Authenticate([this](bool ok) {
    isGooglePlaySignedIn = ok;
    googlePlayActionRequestType = GOOGLE_ACTION_NONE;
  });
}

void clGameCenterWrapper::mReportScore(int64_t aScore, const std::string&) {
  // The flag changes only through GooglePlaySignIn's answer, so a player signed in by another
  // route is not reported here.
  if (!isGooglePlaySignedIn) return;
  platform::CurrentServices().social->ReportScore(aScore, cANDROID_LEADERBOARD_ID, nullptr);
}
