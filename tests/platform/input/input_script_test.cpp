// Input scripts played through the scene's input step, and scripts that
// must not play at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/input/input_test_util.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace {

using platform::input::Input;
using platform::input::InputScript;
using platform::input::InputSystem;
using platform::input::Key;
using platform::input_test::kFrame;
using platform::input_test::PhaseOf;

// Plays JSON scripts into Input, directly or through an InputSystem in a scene, and checks the
// touches and key edges of each frame. Parse or Load turns the text into steps, Play hands over
// the steps that are due, and the next NewFrame makes them readable. Text that breaks the format
// must give a script that is not Ok, has no steps and logs one error line. This script is shared
// by several tests and lists frame 5 first, so steps have to play by frame number and not by their
// order in the text.
const char* kScript = R"({ "frames": [
  { "frame": 5, "touches": [ {"id": 0, "action": "release"} ] },
  { "frame": 2, "touches": [ {"id": 0, "action": "press", "x": 384, "y": 300} ],
                "keys": [ {"key": "Space", "action": "down"}, {"key": "space", "action": "up"} ] },
  { "frame": 4, "touches": [ {"id": 0, "action": "move", "x": 400, "y": 320} ] }
] })";

TEST(InputScript, PlaysIntoTheFramesItNames) {
  platform::Scene scene;
  Input input;
  InputSystem system(input);
  system.SetScript(InputScript::Parse(kScript, "test"));
  ASSERT_TRUE(system.Script()->Ok());
  // The highest frame number, although that entry comes first in the text.
  EXPECT_EQ(system.Script()->LastFrame(), 5u);
  scene.AddSystem(&system);

  std::string phases, space;
  for (int i = 0; i < 6; ++i) {
    // The test calls neither Play nor NewFrame here; the system does that work inside the scene's
    // frame. The pass with i = 0 is script frame 1.
    scene.Frame(kFrame);
    phases += PhaseOf(input, 0);
    space += input.GetKeyDown(Key::Space) ? "d" : input.GetKeyUp(Key::Space) ? "u" : ".";
  }
  // Frames 1 … 6: press at 2, still at 3, moved at 4, lifted at 5.
  EXPECT_EQ(phases, "-BSME-");
  // Down and up in one frame of the script: down at 2, up at 3.
  EXPECT_EQ(space, ".du...");
  EXPECT_TRUE(system.Script()->Finished());
  // The scene is declared first and so outlives the system. It was given a plain pointer, which
  // has to be taken out before the system is destroyed.
  scene.RemoveSystem(&system);
}

TEST(InputScript, TouchPositionsAreTakenAsGiven) {
  Input input;
  InputScript script = InputScript::Parse(kScript, "test");
  script.Play(input, 2);
  input.NewFrame(kFrame);
  ASSERT_EQ(input.TouchCount(), 1);
  // y stays 300 and is not turned over: scripts already use the game's pixels, with y up.
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(384, 300));
  // Frame 3 is skipped here, which is fine because the script has no step for it.
  script.Play(input, 4);
  input.NewFrame(kFrame);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(400, 320));
  // The move from (384, 300) to (400, 320) gives 16 and 20.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(16, 20));
}

TEST(InputScript, StepsBeforeTheFirstFramePlayInIt) {
  Input input;
  InputScript script = InputScript::Parse(
      R"({"frames": [ {"frame": 0, "touches": [ {"id": 2, "action": "press", "x": 1, "y": 2} ]} ]})", "zero");
  ASSERT_TRUE(script.Ok());
  // Playing starts at frame 1, so a step for frame 0 has to count as due by then or it would be
  // lost.
  script.Play(input, 1);
  input.NewFrame(kFrame);
  EXPECT_EQ(PhaseOf(input, 2), "B");
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct BadScript {
  const char* name;
  const char* json;
};
// gtest finds this by argument lookup and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class InputScriptMalformed : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptMalformed, OneLogLineAndNothingPlayed) {
  // Created before Parse, so that the line Parse logs is caught.
  platform::log::Capture capture;
  InputScript script = InputScript::Parse(GetParam().json, "bad.json");
  EXPECT_FALSE(script.Ok());
  EXPECT_TRUE(script.Steps().empty());
  ASSERT_EQ(capture.Lines().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(capture.Lines()[0].rfind("ERROR: Input script bad.json: ", 0), 0u) << capture.Lines()[0];

  Input input;
  // Frame 1000 is past every frame number in the table, so any step that was kept would be due
  // now. Several frames are checked because input handed over at once can spread over more than
  // one, as the down and up of Space do above.
  script.Play(input, 1000);
  for (int i = 0; i < 3; ++i) {
    input.NewFrame(kFrame);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.AnyKey());
    EXPECT_EQ(input.PadCount(), 0);
  }
}

// Values are refused by type as well as by range: frame 1.5 and frame "10" both fail. A pad axis
// of 1.5 is an error in a script, although Input clamps an injected value that is too large.
// Actions belong to their kind of event: "press" suits a touch but not a key, which takes "down"
// or "up".
INSTANTIATE_TEST_SUITE_P(InputFiles, InputScriptMalformed,
    ::testing::Values(
        BadScript{"NotJson", R"({"frames": [ {"frame": 1, )"},
        BadScript{"Empty", ""},
        BadScript{"NoFrames", R"({"steps": []})"},
        BadScript{"FramesNotAList", R"({"frames": {"frame": 1}})"},
        BadScript{"TopIsAList", R"([ {"frame": 1} ])"},
        BadScript{"NegativeFrame", R"({"frames": [ {"frame": -1} ]})"},
        BadScript{"FractionalFrame", R"({"frames": [ {"frame": 1.5} ]})"},
        BadScript{"FrameAsText", R"({"frames": [ {"frame": "10"} ]})"},
        BadScript{"UnknownTouchAction",
                  R"({"frames": [ {"frame": 1, "touches": [ {"id": 0, "action": "tap", "x": 1, "y": 1} ]} ]})"},
        BadScript{"PressWithoutPosition",
                  R"({"frames": [ {"frame": 1, "touches": [ {"id": 0, "action": "press"} ]} ]})"},
        BadScript{"PositionNotANumber",
                  R"({"frames": [ {"frame": 1, "touches": [ {"id": 0, "action": "press", "x": "1", "y": 1} ]} ]})"},
        BadScript{"NegativeFinger",
                  R"({"frames": [ {"frame": 1, "touches": [ {"id": -1, "action": "press", "x": 1, "y": 1} ]} ]})"},
        BadScript{"TouchesNotAList", R"({"frames": [ {"frame": 1, "touches": {"id": 0}} ]})"},
        BadScript{"UnknownKey", R"({"frames": [ {"frame": 1, "keys": [ {"key": "Hyper", "action": "down"} ]} ]})"},
        BadScript{"UnknownKeyAction", R"({"frames": [ {"frame": 1, "keys": [ {"key": "A", "action": "press"} ]} ]})"},
        BadScript{"PadNotAList", R"({"frames": [ {"frame": 1, "pad": {"action": "connect"}} ]})"},
        BadScript{"PadEventNotAnObject", R"({"frames": [ {"frame": 1, "pad": [ "connect" ]} ]})"},
        BadScript{"PadEventOfNothing", R"({"frames": [ {"frame": 1, "pad": [ {"action": "plug"} ]} ]})"},
        BadScript{"NegativePad", R"({"frames": [ {"frame": 1, "pad": [ {"pad": -1, "action": "connect"} ]} ]})"},
        BadScript{"UnknownPadButton",
                  R"({"frames": [ {"frame": 1, "pad": [ {"button": "Turbo", "action": "down"} ]} ]})"},
        BadScript{"PadButtonWithoutAction", R"({"frames": [ {"frame": 1, "pad": [ {"button": "South"} ]} ]})"},
        BadScript{"UnknownPadAxis", R"({"frames": [ {"frame": 1, "pad": [ {"axis": "LeftZ", "value": 0} ]} ]})"},
        BadScript{"PadAxisWithoutValue", R"({"frames": [ {"frame": 1, "pad": [ {"axis": "LeftX"} ]} ]})"},
        BadScript{"PadAxisOutOfRange", R"({"frames": [ {"frame": 1, "pad": [ {"axis": "LeftX", "value": 1.5} ]} ]})"},
        BadScript{"PadAxisAsText", R"({"frames": [ {"frame": 1, "pad": [ {"axis": "LeftX", "value": "1"} ]} ]})"},
        // A good step before a bad one is not played either.
        BadScript{"GoodThenBad",
                  R"({"frames": [ {"frame": 1, "touches": [ {"id": 0, "action": "press", "x": 1, "y": 1} ],
                                  "keys": [ {"key": "A", "action": "down"} ]},
                                  {"frame": 2, "keys": [ {"key": 5, "action": "up"} ]} ]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, LoadReadsAFileAndRefusesAMissingOne) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("emberfall_input_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto good = dir / "script.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Load reads the file.
  std::ofstream(good) << kScript;

  platform::log::Capture capture;
  InputScript loaded = InputScript::Load(good);
  EXPECT_TRUE(loaded.Ok());
  // A step is one entry of "frames", not one event: the three entries hold five events between
  // them.
  EXPECT_EQ(loaded.Steps().size(), 3u);
  EXPECT_TRUE(capture.Lines().empty());

  InputScript missing = InputScript::Load(dir / "missing.json");
  EXPECT_FALSE(missing.Ok());
  EXPECT_TRUE(missing.Steps().empty());
  // The capture has been running since before the good load, so this one line belongs to the
  // missing file.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].rfind("ERROR: Input script ", 0), 0u);

  std::filesystem::remove_all(dir);
}

}  // namespace
