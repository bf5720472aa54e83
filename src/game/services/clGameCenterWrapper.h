#pragma once
// Leaderboards as the game's screens use them: sign in, show, report a
// score. Goes to the platform's social service (platform::social), which on
// the desktop has nobody signed in, so nothing is shown or reported.
#include <cstdint>
#include <string>

class clGameCenterWrapper {
 public:
  static constexpr int GOOGLE_ACTION_NONE = -1;
  static constexpr int GOOGLE_ACTION_LEADERBOARD_SHOW = 0;
  static constexpr int GOOGLE_ACTION_LEADERBOARD_POST_SCORE = 1;
  static constexpr bool cENABLED = true;
  // Ids of the store services' leaderboards.
  static inline const std::string cANDROID_LEADERBOARD_ID = "emberfall_best_score";
  static inline const std::string cIOS_LEADERBOARD_ID = "emberfall.best.score";

  static inline bool isGooglePlaySignedIn = false;
  int googlePlayActionRequestType = GOOGLE_ACTION_NONE;

  // The one instance, made on first use.
  static clGameCenterWrapper& pInstance();

  void mInitialize() {}
  bool mIsUserAuthenticated() const { return isGooglePlaySignedIn; }
  // The leaderboard buttons: the service is asked, and without a player
  // signed in it shows nothing.
  void mShowLeaderboard();
  void GoogleShowLeaderboard() {}
  // Asks the service to sign the player in; the answer sets the flag and
  // clears the pending action.
  void GooglePlaySignIn();
  // Reported only while signed in; the name is not used, the answer ignored.
  void mReportScore(int64_t aScore, const std::string& aLeaderBoardName);
};
