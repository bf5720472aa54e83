// Leaderboards and achievements over a social service that answers when
// the test says so: every report answers through its callback, only after
// the service has answered.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game_test_fixture.h"
#include "game/services/clGameCenter.h"
#include "game/services/clGameCenterWrapper.h"
#include "platform/device/social.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace {

using platform::social::Achievement;

// Holds every request until the test answers it.
class SlowService : public platform::social::Service {
 public:
  bool authenticated = true;
  std::vector<Achievement> stored;
  // Answers waiting to be given, oldest first. The reports list below is filled at the request, so
  // a test can read it without answering.
  std::vector<std::function<void()>> pending;
  std::vector<std::string> reports;
  int shown = 0;

  bool IsAuthenticated() const override { return authenticated; }
  void Authenticate(platform::social::Done done) override {
    // Reads the flag when the answer is given, not when it is asked, so a test can change the
    // outcome of a sign-in that is already waiting.
    pending.push_back([this, done] { done(authenticated); });
  }
  // Leaderboard and achievement displays share one counter.
  bool ShowLeaderboard(const std::string&) override { return ++shown, true; }
  bool ShowAchievements() override { return ++shown, true; }
  void ReportScore(int64_t score, const std::string& board, platform::social::Done done) override {
    reports.push_back("score " + std::to_string(score) + " " + board);
    pending.push_back([done] {
      if (done) done(true);
    });
  }
  std::optional<bool> nextAnswer = true;
  void ReportAchievement(const std::string& id, double percent, platform::social::Done done) override {
    reports.push_back(id + " " + std::to_string(static_cast<int>(percent)));
    // Settled at the request, unlike the sign-in: changing nextAnswer later does not alter a
    // waiting report. An empty value counts as a refusal.
    const bool ok = nextAnswer.value_or(false);
    pending.push_back([this, id, percent, ok, done] {
      // Replaces the whole list, so after a successful report the service knows just that one
      // achievement. It is marked complete from 100 percent up.
      if (ok) stored = {{id, percent, percent >= 100}};
      done(ok);
    });
  }
  void LoadAchievements(std::function<void(std::vector<Achievement>)> done) override {
    pending.push_back([this, done] { done(stored); });
  }
  // The one request that is not queued: it is refused within the call.
  void ResetAchievements(platform::social::Done done) override { done(false); }

  // Answers everything that is waiting, including what the answers ask.
  void AnswerAll() {
    while (!pending.empty()) {
      // The answer is moved out and its entry erased before it runs, because it may add requests
      // to the same vector. Those are then answered by this loop as well.
      auto next = std::move(pending.front());
      pending.erase(pending.begin());
      next();
    }
  }
};

class Leaderboards : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game center is a single instance for the process. Releasing it makes the next pInstance
    // start afresh with this test's service, and TearDown does the same before the service goes
    // away.
    clGameCenter::mReleaseInstance();
    scene.GetServices().social = &service;
  }
  void TearDown() override { clGameCenter::mReleaseInstance(); }
  // The game center, signed in and with its first answers in.
  clGameCenter& Center() {
    // Creating the instance asks for a sign-in, and its answer asks for the achievements.
    // AnswerAll settles both.
    clGameCenter& c = clGameCenter::pInstance();
    service.AnswerAll();
    return c;
  }
  game_test::ProcessStateReset reset;
  // Declared before the scene, which keeps a pointer to it, so it is destroyed later.
  SlowService service;
  // Its services are the ones the game reaches.
  platform::Scene scene;
  platform::log::Capture log;
};

TEST_F(Leaderboards, AnAchievementReportAnswersOnlyOnceTheServiceHas) {
  clGameCenter& center = Center();
  // The order matters: the success comes first and loads the one achievement checked at the end,
  // which the failure must leave in place.
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    log.Clear();
    service.nextAnswer = ok;
    std::vector<bool> answers;
    center.mReportAchievementProgress("first_tower", 50, [&](bool r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty());  // nothing claimed before the answer
    service.AnswerAll();
    EXPECT_EQ(answers, std::vector<bool>{ok});
    EXPECT_TRUE(log.Contains(ok ? "Successfully reported progress" : "Failed to report progress"));
  }
  // Both rounds reach the service. The achievement loaded after the first stands at 50 percent, so
  // it does not count as complete and cut the second short.
  EXPECT_EQ(service.reports, (std::vector<std::string>{"first_tower 50", "first_tower 50"}));
  // The success reloaded the achievements.
  ASSERT_EQ(center.pAchievements.size(), 1u);
  EXPECT_EQ(center.pAchievements[0].id, "first_tower");
}

TEST_F(Leaderboards, SignedOutOrAlreadyCompleteAnswersAtOnceWithoutAReport) {
  clGameCenter& center = Center();
  // Put straight into the center's own list; the service knows nothing of it.
  center.pAchievements = {{"done", 100, true}};
  std::vector<bool> answers;
  center.mReportAchievementProgress("done", 100, [&](bool r) { answers.push_back(r); });
  // An achievement already complete counts as a success, with no need to ask the service.
  EXPECT_EQ(answers, std::vector<bool>{true});

  service.authenticated = false;
  center.mReportAchievementProgress("other", 10, [&](bool r) { answers.push_back(r); });
  // Being signed out is a failure, and it too is answered within the call.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_TRUE(log.Contains("ERROR: GameCenter user not authenticated"));
  EXPECT_TRUE(service.reports.empty());
}

TEST_F(Leaderboards, AddingProgressStartsFromTheLoadedPercentage) {
  clGameCenter& center = Center();
  center.pAchievements = {{"builder", 40, false}};
  center.mAddAchievementProgress("builder", 25);
  center.mAddAchievementProgress("unknown", 25);
  // 40 loaded plus 25 gives 65. An achievement that is not in the list starts from 0, giving 25.
  EXPECT_EQ(service.reports, (std::vector<std::string>{"builder 65", "unknown 25"}));
}

TEST_F(Leaderboards, AnAnswerAfterTheInstanceIsGoneStillReachesItsCaller) {
  clGameCenter& center = Center();
  std::vector<bool> answers;
  center.mReportAchievementProgress("late", 10, [&](bool r) { answers.push_back(r); });
  // The report is still waiting here. Its answer has to reach the caller without touching the
  // released instance.
  clGameCenter::mReleaseInstance();
  service.AnswerAll();
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(Leaderboards, SigningInLoadsTheAchievementsAndScoresAreLogged) {
  service.stored = {{"a", 10, false}, {"b", 100, true}};
  service.authenticated = false;
  clGameCenter& center = clGameCenter::pInstance();
  ASSERT_EQ(service.pending.size(), 1u);  // the sign-in, waiting
  // The waiting sign-in reads this only when answered, so it now succeeds and goes on to load the
  // two stored achievements.
  service.authenticated = true;
  service.AnswerAll();
  EXPECT_TRUE(log.Contains("Authenticated, checking achievements"));
  EXPECT_TRUE(log.Contains("Got 2 achievements"));
  EXPECT_EQ(center.pAchievements.size(), 2u);
  center.mReportScore(120, "best");
  EXPECT_TRUE(log.Contains("Reporting score 120 on leaderboard best"));
  // The request is logged at once, the success only after the service has answered.
  EXPECT_FALSE(log.Contains("Reported score successfully"));
  service.AnswerAll();
  EXPECT_TRUE(log.Contains("Reported score successfully"));
}

TEST_F(Leaderboards, TheLocalServiceSignsNobodyInAndReportsNothing) {
  scene.GetServices().social = platform::Services().social;  // the desktop's own
  clGameCenter& center = clGameCenter::pInstance();
  // No AnswerAll is needed: the local service gives its refusal within the call.
  EXPECT_TRUE(log.Contains("Failed to authenticate"));
  EXPECT_FALSE(center.mIsUserAuthenticated());
  EXPECT_TRUE(log.Contains("User not Authenticated"));
  std::vector<bool> answers;
  center.mReportAchievementProgress("x", 10, [&](bool r) { answers.push_back(r); });
  EXPECT_EQ(answers, std::vector<bool>{false});

  clGameCenterWrapper& wrapper = clGameCenterWrapper::pInstance();
  wrapper.googlePlayActionRequestType = clGameCenterWrapper::GOOGLE_ACTION_LEADERBOARD_SHOW;
  wrapper.GooglePlaySignIn();
  EXPECT_FALSE(wrapper.mIsUserAuthenticated());
  // A refused sign-in also drops the action that was waiting on it, so the leaderboard request
  // does not linger for a later one.
  EXPECT_EQ(wrapper.googlePlayActionRequestType, clGameCenterWrapper::GOOGLE_ACTION_NONE);
  wrapper.mShowLeaderboard();  // nothing to show, nothing happens
}

TEST_F(Leaderboards, TheWrapperReportsToItsOwnBoardOnlyWhileSignedIn) {
  clGameCenterWrapper& wrapper = clGameCenterWrapper::pInstance();
  // Before signing in, the score is dropped and not kept for later: the one report at the end
  // comes from the second call.
  wrapper.mReportScore(5, "ignored");
  EXPECT_TRUE(service.reports.empty());
  wrapper.GooglePlaySignIn();
  // The service's own flag is already true, but the wrapper counts as signed in only once its own
  // request is answered.
  EXPECT_FALSE(wrapper.mIsUserAuthenticated());  // not before the answer
  service.AnswerAll();
  EXPECT_TRUE(wrapper.mIsUserAuthenticated());
  wrapper.mReportScore(5, "ignored");
  // The board named by the caller is replaced by the wrapper's constant.
  EXPECT_EQ(service.reports, std::vector<std::string>{"score 5 " + clGameCenterWrapper::cANDROID_LEADERBOARD_ID});
  wrapper.mShowLeaderboard();
  EXPECT_EQ(service.shown, 1);
}

}  // namespace
