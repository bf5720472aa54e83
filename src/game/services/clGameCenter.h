#pragma once
// Achievements and scores on the platform's social service
// (platform::social), with the service's answers logged. Every report
// answers through its callback once the service has answered: nothing
// claims a result before it is known.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/social.h"

class clGameCenter : public std::enable_shared_from_this<clGameCenter> {
 public:
  using tDone = std::function<void(bool aSuccess)>;

  std::vector<platform::social::Achievement> pAchievements;

  // The one instance; made on first use, which also signs the player in
  // unless already signed in.
  static clGameCenter& pInstance();
  // Drops the instance (a late answer to it is then ignored); the next
  // pInstance makes a fresh one.
  static void mReleaseInstance();

  // Logs "User not Authenticated" when false.
  bool mIsUserAuthenticated() const;
  void mShowAchievementUI();
  void mShowLeaderboardUI();
  void mReportScore(int64_t aScore, const std::string& aLeaderBoardID);
  // Adds to the achievement's loaded percentage (0 when not loaded) and
  // reports the sum.
  void mAddAchievementProgress(const std::string& aAchievementID, float aPercentageToAdd, tDone aDone = nullptr);
  // aDone(true) once the service has recorded the progress (at once when
  // the achievement is already completed), aDone(false) when it refused
  // or nobody is signed in.
  void mReportAchievementProgress(const std::string& aAchievementID, float aProgressCompleted, tDone aDone = nullptr);
  void mLoadAchievements();
  void mResetAchievements() {}

 private:
  void mAuthenticate();
  const platform::social::Achievement* mFind(const std::string& aID) const;
  std::weak_ptr<clGameCenter> mSelf() { return weak_from_this(); }
};
