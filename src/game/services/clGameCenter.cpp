/*
 * Keeps one shared instance that talks to the social service and holds the last achievement list
 * it loaded. Signing in loads that list, reports consult it, and a successful report loads it
 * again. Answers may come late, so the callbacks that touch the instance hold it weakly and check
 * it first.
 */
#include "game/services/clGameCenter.h"

#include "platform/log/log.h"
#include "platform/services.h"

namespace {
// Function-local, so it is made on first use. It owns the instance, and resetting it is what makes
// waiting callbacks find nothing.
std::shared_ptr<clGameCenter>& Instance() {
  static std::shared_ptr<clGameCenter> instance;
  return instance;
}
platform::social::Service& Service() { return *platform::CurrentServices().social; }
}  // namespace

clGameCenter& clGameCenter::pInstance() {
  std::shared_ptr<clGameCenter>& instance = Instance();
  if (!instance) {
    instance = std::make_shared<clGameCenter>();
    // The shared_ptr must own the object before this call: mAuthenticate uses weak_from_this,
    // which is empty inside a constructor, and the answer would then be ignored.
    if (!Service().IsAuthenticated()) instance->mAuthenticate();
  }
  return *instance;
}

void clGameCenter::mReleaseInstance() { Instance().reset(); }

void clGameCenter::mAuthenticate() {
  Service().Authenticate([self = mSelf()](bool ok) {
    auto me = self.lock();
    if (!me) return;
    if (!ok) {
      platform::log::Info("Failed to authenticate");
      return;
    }
    platform::log::Info("Authenticated, checking achievements");
    me->mLoadAchievements();
  });
}

bool clGameCenter::mIsUserAuthenticated() const {
  const bool ok = Service().IsAuthenticated();
  if (!ok) platform::log::Info("User not Authenticated");
  return ok;
}

// When signed out, this only starts the sign-in; the list does not open afterwards by itself, so
// the player has to ask again.
void clGameCenter::mShowAchievementUI() {
  if (mIsUserAuthenticated())
    Service().ShowAchievements();
  else
    mAuthenticate();
}

void clGameCenter::mShowLeaderboardUI() {
  if (mIsUserAuthenticated())
    Service().ShowLeaderboard({});
  else
    mAuthenticate();
}

void clGameCenter::mReportScore(int64_t aScore, const std::string& aLeaderBoardID) {
  if (!mIsUserAuthenticated()) return;
  platform::log::Info("Reporting score " + std::to_string(aScore) + " on leaderboard " + aLeaderBoardID);
  Service().ReportScore(aScore, aLeaderBoardID, [](bool ok) {
    platform::log::Info(ok ? "Reported score successfully" : "Failed to report score");
  });
}

// The pointer leads into pAchievements and is valid only until mLoadAchievements replaces the
// list, so it must not be kept across a call to the service.
const platform::social::Achievement* clGameCenter::mFind(const std::string& aID) const {
  for (const auto& a : pAchievements)
    if (a.id == aID) return &a;
  return nullptr;
}

void clGameCenter::mAddAchievementProgress(const std::string& aAchievementID, float aPercentageToAdd, tDone aDone) {
  const platform::social::Achievement* a = mFind(aAchievementID);
  // A loaded 40 percent plus 25 reports 65, while an achievement missing from the list reports 25.
  // The sum is passed on without a cap.
  const float current = a ? static_cast<float>(a->percentComplete) : 0.0f;
  mReportAchievementProgress(aAchievementID, current + aPercentageToAdd, std::move(aDone));
}

void clGameCenter::mReportAchievementProgress(const std::string& aAchievementID, float aProgressCompleted,
                                              tDone aDone) {
  if (!Service().IsAuthenticated()) {
    platform::log::Error("GameCenter user not authenticated");
    if (aDone) aDone(false);
    return;
  }
  // Judged by the loaded list, so a completed achievement costs no call to the service.
  if (const platform::social::Achievement* a = mFind(aAchievementID); a && a->completed) {
    if (aDone) aDone(true);
    return;
  }
  Service().ReportAchievement(aAchievementID, aProgressCompleted,
                              [self = mSelf(), done = std::move(aDone)](bool ok) {
                                // The reload lets the next added progress start from the new
                                // percentage. The caller's callback runs even when the instance is
                                // gone, as it is held by the lambda itself.
                                if (auto me = self.lock(); me && ok) me->mLoadAchievements();
                                platform::log::Info(ok ? "Successfully reported progress" : "Failed to report progress");
                                if (done) done(ok);
                              });
}

void clGameCenter::mLoadAchievements() {
  Service().LoadAchievements([self = mSelf()](std::vector<platform::social::Achievement> loaded) {
    auto me = self.lock();
    if (!me) return;
    // An empty answer leaves the earlier list in place.
    if (loaded.empty()) {
      platform::log::Info("Error: no achievements found");
      return;
    }
    platform::log::Info("Got " + std::to_string(loaded.size()) + " achievements");
    me->pAchievements = std::move(loaded);
  });
}
