// A game played with a pad only, from an input script: the south button
// presses Play on the main screen, the left stick walks, Start pauses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <glm/geometric.hpp>

#include "app/session.h"
#include "app/session_test_util.h"
#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/flow/flow_test_util.h"
#include "game/menus/clMenuManager.h"
#include "game/player/clJumper.h"
#include "platform/files/files_test_util.h"

namespace {

using session_test::RunUntil;

clEngine* Engine() { return clGameRefs::pEngine.pScript.Get(); }
clJumper* Player() { return Engine() ? Engine()->jumper.Get() : nullptr; }

// South pressed every half second from frame 120 (the main screen is up by
// then; presses before it settles, or once the run is on, are taps that
// press nothing), the stick pushed forward over frames 700 … 820, then
// Start at 900.
std::string PadOnlyScript() {
  std::string frames = R"({"frame": 1, "pad": [ {"action": "connect"} ]})";
  for (int f = 120; f <= 600; f += 30)
    frames += ",\n" R"({"frame": )" + std::to_string(f) + R"(, "pad": [ {"button": "South", "action": "down"} ]},)" +
              R"({"frame": )" + std::to_string(f + 2) + R"(, "pad": [ {"button": "South", "action": "up"} ]})";
  frames += R"(,
    {"frame": 700, "pad": [ {"axis": "LeftY", "value": 1.0}, {"axis": "LeftX", "value": 0.3} ]},
    {"frame": 820, "pad": [ {"axis": "LeftY", "value": 0}, {"axis": "LeftX", "value": 0} ]},
    {"frame": 900, "pad": [ {"button": "Start", "action": "down"} ]},
    {"frame": 902, "pad": [ {"button": "Start", "action": "up"} ]})";
  return "{\"frames\": [\n" + frames + "\n]}";
}

TEST(GamepadPlay, SouthPressesPlayTheStickWalksAndStartPauses) {
  flow_test::ResetGlobals();
  platform::files_test::TempFolder dir;
  const auto script = dir.path() / "pad.json";
  std::ofstream(script) << PadOnlyScript();
  app::Options o;
  o.headless = true;
  o.seed = 4;
  o.dataDir = (dir.path() / "data").string();
  o.inputScript = script.string();
  {
    app::Session session(o);
    ASSERT_TRUE(session.Ok());
    ASSERT_TRUE(RunUntil(session, [&] { return session.Frames() >= 690; }));
    ASSERT_TRUE(clEngine::gameIsLive) << "the south button pressed Play";
    ASSERT_NE(Player(), nullptr);
    const glm::vec3 before = Player()->GetTransform().Position();
    ASSERT_TRUE(RunUntil(session, [&] { return session.Frames() >= 700; }));
    EXPECT_LT(glm::distance(Player()->GetTransform().Position(), before), 0.05f) << "nothing walks before the stick";

    ASSERT_TRUE(RunUntil(session, [&] { return session.Frames() >= 830; }));
    const glm::vec3 walked = Player()->GetTransform().Position();
    EXPECT_GT(glm::distance(walked, before), 1.0f) << "the stick walked the player";

    ASSERT_TRUE(RunUntil(session, [&] { return session.Frames() >= 880; }));
    const glm::vec3 stopped = Player()->GetTransform().Position();
    ASSERT_TRUE(RunUntil(session, [&] { return session.Frames() >= 895; }));
    EXPECT_LT(glm::distance(Player()->GetTransform().Position(), stopped), 0.05f) << "the stick let go, he stopped";

    ASSERT_TRUE(RunUntil(session, [&] { return session.Frames() >= 920; }));
    EXPECT_TRUE(Engine()->IsPausedByMenu()) << "Start paused the run";
    const clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get();
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(menus->activeSubMenuIndex, clMenuManager::SUB_IDX_PAUSE);
  }
  flow_test::ResetGlobals();
}

}  // namespace
