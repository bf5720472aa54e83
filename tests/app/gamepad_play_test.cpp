// A game played with a pad only, from an input script: the south button
// presses Play on the main screen, the left stick walks, Start pauses, and
// the HUD's bag opens and closes.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "app/session.h"
#include "app/session_test_util.h"
#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/flow/flow_test_util.h"
#include "game/menus/clMenuManager.h"
#include "game/player/clJumper.h"
#include "game/screens/clInterface.h"
#include "platform/files/files_test_util.h"

namespace {

using session_test::Engine;
using session_test::Player;
using session_test::RunUntil;

// South pressed every half second from frame 120 (the main screen is up by
// then; presses before it settles, or once the run is on, are taps that
// press nothing), then `more` (further frames of the script).
std::string PadOnlyScript(const std::string& more) {
  std::string frames = R"({"frame": 1, "pad": [ {"action": "connect"} ]})";
  for (int f = 120; f <= 600; f += 30)
    frames += ",\n" R"({"frame": )" + std::to_string(f) + R"(, "pad": [ {"button": "South", "action": "down"} ]},)" +
              R"({"frame": )" + std::to_string(f + 2) + R"(, "pad": [ {"button": "South", "action": "up"} ]})";
  return "{\"frames\": [\n" + frames + ",\n" + more + "\n]}";
}

// A headless session playing the script, in a fresh data folder.
class GamepadPlay : public ::testing::Test {
 protected:
  void SetUp() override { game_test::ResetProcessState(); }
  void TearDown() override {
    session.reset();
    game_test::ResetProcessState();
  }
  void Start(const std::string& more, const std::string& location = "") {
    const auto script = dir.path() / "pad.json";
    std::ofstream(script) << PadOnlyScript(more);
    app::Options o;
    o.headless = true;
    o.seed = 4;
    o.dataDir = (dir.path() / "data").string();
    o.inputScript = script.string();
    o.location = location;
    session = std::make_unique<app::Session>(o);
    ASSERT_TRUE(session->Ok());
  }
  bool RunTo(int64_t frame) {
    return RunUntil(*session, [&] { return session->Frames() >= frame; });
  }
  platform::files_test::TempFolder dir;
  std::unique_ptr<app::Session> session;
};

TEST_F(GamepadPlay, SouthPressesPlayTheStickWalksAndStartPauses) {
  Start(R"({"frame": 700, "pad": [ {"axis": "LeftY", "value": 1.0}, {"axis": "LeftX", "value": 0.3} ]},
           {"frame": 820, "pad": [ {"axis": "LeftY", "value": 0}, {"axis": "LeftX", "value": 0} ]},
           {"frame": 900, "pad": [ {"button": "Start", "action": "down"} ]},
           {"frame": 902, "pad": [ {"button": "Start", "action": "up"} ]})");
  ASSERT_TRUE(RunTo(690));
  ASSERT_TRUE(clEngine::gameIsLive) << "the south button pressed Play";
  ASSERT_NE(Player(), nullptr);
  const glm::vec3 before = Player()->GetTransform().Position();
  ASSERT_TRUE(RunTo(700));
  EXPECT_LT(glm::distance(Player()->GetTransform().Position(), before), 0.05f) << "nothing walks before the stick";

  ASSERT_TRUE(RunTo(830));
  EXPECT_GT(glm::distance(Player()->GetTransform().Position(), before), 1.0f) << "the stick walked the player";
  ASSERT_TRUE(RunTo(850));
  const glm::vec3 stopped = Player()->GetTransform().Position();
  ASSERT_TRUE(RunTo(895));
  EXPECT_LT(glm::distance(Player()->GetTransform().Position(), stopped), 0.05f) << "the stick let go, he stopped";

  ASSERT_TRUE(RunTo(920));
  EXPECT_TRUE(Engine()->IsPausedByMenu()) << "Start paused the run";
  const clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get();
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_PAUSE);
}

// The shelter's HUD has a bag button: north presses it, east closes the bag.
TEST_F(GamepadPlay, NorthOpensTheBagAndEastClosesIt) {
  Start(R"({"frame": 700, "pad": [ {"button": "North", "action": "down"} ]},
           {"frame": 702, "pad": [ {"button": "North", "action": "up"} ]},
           {"frame": 760, "pad": [ {"button": "East", "action": "down"} ]},
           {"frame": 762, "pad": [ {"button": "East", "action": "up"} ]})",
        "shelter");
  ASSERT_TRUE(RunTo(690));
  ASSERT_TRUE(clEngine::gameIsLive);
  auto* hud = dynamic_cast<clInterface*>(Engine()->theInterface.Get());
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->BagIsShowing());
  ASSERT_TRUE(RunTo(720));
  EXPECT_TRUE(hud->BagIsShowing()) << "north pressed the bag button";
  ASSERT_TRUE(RunTo(780));
  EXPECT_FALSE(hud->BagIsShowing()) << "east went back: the bag closed";
  EXPECT_FALSE(Engine()->IsPausedByMenu()) << "and did nothing else";
}

}  // namespace
