#pragma once
// Leaderboards and achievements of the platform's social service, one of
// the scene's services (platform/services.h). Every
// answer comes back through a callback, because a real service answers
// later; nothing is claimed before the answer is there. The desktop has
// no such service: its local one has no signed-in player and answers
// every request at once with "no".
#include <functional>
#include <string>
#include <vector>

namespace platform::social {

struct Achievement {
  std::string id;
  double percentComplete = 0;  // 0 … 100
  bool completed = false;
};

using Done = std::function<void(bool ok)>;

class Service {
 public:
  virtual ~Service() = default;
  virtual bool IsAuthenticated() const = 0;
  virtual void Authenticate(Done done) = 0;
  // Shows the platform's own screens; false when it has none to show.
  virtual bool ShowLeaderboard(const std::string& leaderboardId) = 0;
  virtual bool ShowAchievements() = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Done done) = 0;
  virtual void ReportAchievement(const std::string& id, double percentComplete, Done done) = 0;
  virtual void LoadAchievements(std::function<void(std::vector<Achievement>)> done) = 0;
  virtual void ResetAchievements(Done done) = 0;
};

// No service: nobody signs in, nothing is shown, every report answers false.
class LocalService final : public Service {
 public:
  bool IsAuthenticated() const override { return false; }
  void Authenticate(Done done) override {
    if (done) done(false);
  }
  bool ShowLeaderboard(const std::string&) override { return false; }
  bool ShowAchievements() override { return false; }
  void ReportScore(int64_t, const std::string&, Done done) override {
    if (done) done(false);
  }
  void ReportAchievement(const std::string&, double, Done done) override {
    if (done) done(false);
  }
  void LoadAchievements(std::function<void(std::vector<Achievement>)> done) override {
    if (done) done({});
  }
  void ResetAchievements(Done done) override {
    if (done) done(false);
  }
};

}  // namespace platform::social
