#pragma once
// A bot that plays levels the way a person does: it looks at the scene
// (buttons, the player, trees and build sites, the swing of the axe) and
// touches the screen through the platform's input, nothing else.
//
// Shopping before each Play: while the cheapest upgrade below level 50 is
// affordable, buy it (ties: strength, speed, skipping). After each
// collected level it prints "level L won: earned E, balance B, F frames".
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/scene.h"

namespace platform::input {
class Input;
}
class clInteractableBuild;
class clMenuTouchComponent;
class clInteractableHarvest;

namespace app {

class AutoplayBot : public platform::SceneSystem {
 public:
  // A level not won within this much game time ends the run with code 1.
  static constexpr double kLevelTimeLimit = 30.0 * 60.0;

  AutoplayBot(platform::input::Input& input, int levels);

  // Runs before the input snapshot of the frame is built.
  void PollInput(platform::Scene& scene) override;

  bool Done() const { return done_; }
  int ExitCode() const { return exitCode_; }
  const std::string& Reason() const { return reason_; }
  // Levels played to their end (won or lost), counted the frame it ends.
  int LevelsEnded() const { return ended_; }

 private:
  enum class Phase { WaitMenu, Shop, PressPlay, InLevel, Collect, WaitBack };

  // A touch in progress: pressed this frame, released after `hold` frames.
  struct Tap {
    bool active = false;
    glm::vec2 at{0, 0};
    int framesLeft = 0;
  };

  bool MenuIdle() const;
  bool Touch(const clMenuTouchComponent& button);
  bool TapButton(platform::Scene& scene, const std::string& notification, bool onEarningsPopup = false);
  bool DismissMessage(platform::Scene& scene);
  bool ShopOnce();
  void PlayLevel(platform::Scene& scene);
  void Steer(const glm::vec3& from, const glm::vec3& to, float workDistance);
  void ReleaseSteer();
  void TimeBonusTap(platform::Scene& scene);
  void Fail(std::string reason);
  void StepTap();

  platform::input::Input& input_;
  int levels_;
  int won_ = 0;
  int ended_ = 0;
  Phase phase_ = Phase::WaitMenu;
  Tap tap_;
  int cooldown_ = 0;        // frames to wait for the screen to answer a tap
  int shopTab_ = -1;        // the tab being bought, -1 when none
  int shopStep_ = 0;        // 0: select the tab, 1: press upgrade
  bool steering_ = false;
  glm::vec2 steerOrigin_{384, 360};
  int64_t balanceBefore_ = 0;
  uint64_t levelStartFrame_ = 0;
  double levelStartTime_ = 0;
  bool tappedThisSwing_ = false;
  // What the bot learns while it plays a level. Forgotten at each Play: a
  // level must play the same whether it is the first of a session or the
  // thousandth.
  struct LevelNotes {
    // Frames spent standing at the target without the work starting, and
    // the way round it taken then.
    int idleAtTarget = 0;
    glm::vec3 detour{0};
    const platform::Component* detourFor = nullptr;
    int detourFrames = 0;  // left of the walk to detour; 0: none
    // Per target, the sides it was approached from when the work did not
    // start: the first one as a heading about the target, and how many
    // others were tried since.
    struct Sides {
      float firstHeading = 0;
      size_t tried = 0;
    };
    std::unordered_map<const platform::Component*, Sides> sides;
  };
  LevelNotes level_;
  // The scene's trees and build sites, kept while no component comes or goes.
  std::vector<clInteractableBuild*> sites_;
  std::vector<clInteractableHarvest*> trees_;
  uint64_t sitesVersion_ = 0;  // the scene's components version + 1; 0 before the first look
  uint64_t treesVersion_ = 0;
  bool done_ = false;
  int exitCode_ = 0;
  std::string reason_;
};

}  // namespace app
