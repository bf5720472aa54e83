// Gamepads: pads read as one, hot-plug through SDL (a virtual pad), and pad
// events in input scripts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/input_test_util.h"
#include "platform/input/sdl_gamepads.h"

namespace {

using platform::input::Input;
using platform::input::InputScript;
using platform::input::PadAxis;
using platform::input::PadButton;
using platform::input_test::kFrame;

// Feeds pad events to Input and checks what the merged pad state reads after the next NewFrame.
// Most events are injected directly, one test plays them from a parsed script, and the last sends
// them through SDL. There a virtual joystick makes SDL queue events, Pump hands them to
// SdlGamepads, and that object passes them to the fixture's Input. The order in each test is the
// same: send events, call NewFrame, then read buttons and axes.
TEST(Gamepad, ButtonsGiveEdgesAndAPadThatGoesAwayLetsGo) {
  Input in;
  in.InjectPadButton(3, PadButton::South, true);
  in.InjectPadAxis(3, PadAxis::LeftY, 0.8f);
  in.NewFrame(kFrame);
  EXPECT_EQ(in.PadCount(), 1) << "a button of an unknown pad connects it";
  EXPECT_TRUE(in.GetPadButtonDown(PadButton::South));
  EXPECT_TRUE(in.GetPadButton(PadButton::South));
  EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::LeftY), 0.8f);

  // No event arrives before this frame, so the press edge must be gone while the held state
  // carries over.
  in.NewFrame(kFrame);
  EXPECT_FALSE(in.GetPadButtonDown(PadButton::South));
  EXPECT_TRUE(in.GetPadButton(PadButton::South));

  // Unplugged mid-press: the button comes up and the stick centres.
  in.InjectPadConnected(3, false);
  in.NewFrame(kFrame);
  EXPECT_EQ(in.PadCount(), 0);
  EXPECT_TRUE(in.GetPadButtonUp(PadButton::South));
  EXPECT_FALSE(in.GetPadButton(PadButton::South));
  // The last value sent was 0.8 and no centring event follows, so the zero has to come from the
  // disconnect itself.
  EXPECT_EQ(in.GetPadAxis(PadAxis::LeftY), 0.0f);
}

TEST(Gamepad, TwoPadsReadAsOne) {
  Input in;
  in.InjectPadConnected(1, true);
  in.InjectPadConnected(2, true);
  in.InjectPadButton(1, PadButton::East, true);
  in.InjectPadButton(2, PadButton::East, true);
  in.InjectPadAxis(1, PadAxis::LeftX, 0.3f);
  in.InjectPadAxis(2, PadAxis::LeftX, -0.6f);
  in.NewFrame(kFrame);
  EXPECT_EQ(in.PadCount(), 2);
  // The values compare by size without sign and the winner keeps its sign. A plain maximum would
  // give 0.3 here, and a sum would give -0.3.
  EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::LeftX), -0.6f) << "the pad pushing furthest";

  // One lets go, the other still holds it: no edge.
  in.InjectPadButton(1, PadButton::East, false);
  in.NewFrame(kFrame);
  EXPECT_TRUE(in.GetPadButton(PadButton::East));
  EXPECT_FALSE(in.GetPadButtonUp(PadButton::East));
  // Pad 2 is now the last one holding East, so its leaving gives the up edge. The stick falls back
  // to the 0.3 that pad 1 sent before the first frame, so each pad's own values must be kept.
  in.InjectPadConnected(2, false);
  in.NewFrame(kFrame);
  EXPECT_TRUE(in.GetPadButtonUp(PadButton::East));
  EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::LeftX), 0.3f);
}

TEST(Gamepad, AxesAreClampedAndNotANumberIsIgnored) {
  Input in;
  in.InjectPadAxis(0, PadAxis::LeftX, 4.0f);
  in.InjectPadAxis(0, PadAxis::LeftTrigger, -1.0f);
  in.InjectPadAxis(0, PadAxis::RightY, 0.5f);
  // Sent after 0.5 on purpose: a reading of 0 would show that the bad value had reset the axis
  // instead of being ignored.
  in.InjectPadAxis(0, PadAxis::RightY, std::nanf(""));
  in.NewFrame(kFrame);
  EXPECT_EQ(in.GetPadAxis(PadAxis::LeftX), 1.0f);
  EXPECT_EQ(in.GetPadAxis(PadAxis::LeftTrigger), 0.0f) << "triggers run from 0";
  EXPECT_EQ(in.GetPadAxis(PadAxis::RightY), 0.5f);
}

TEST(Gamepad, TheLeftStickHasADeadZoneAndReachesOneAtTheRim) {
  // Read from Input so the half-way case follows the constant. With a dead zone of 0.25 it would
  // push 0.625, and (0.625 - 0.25) / (1 - 0.25) = 0.5. The corner (1, 1) has length 1.414 and is
  // cut to length 1, which leaves 0.7071 on each axis.
  const float dz = Input::kStickDeadZone;
  const struct {
    glm::vec2 raw;
    glm::vec2 stick;
  } cases[] = {
      {{0, 0}, {0, 0}},
      {{0.2f, 0.1f}, {0, 0}},            // resting drift
      {{0, 1}, {0, 1}},                  // full tilt forward
      {{-1, 0}, {-1, 0}},
      {{0, (1 + dz) / 2}, {0, 0.5f}},    // half-way out of the dead zone
      {{1, 1}, {0.70710677f, 0.70710677f}},  // a corner is no faster than an edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.raw));
    // A new Input for each case, so no axis value is left over from the one before.
    Input in;
    in.InjectPadAxis(0, PadAxis::LeftX, c.raw.x);
    in.InjectPadAxis(0, PadAxis::LeftY, c.raw.y);
    in.NewFrame(kFrame);
    EXPECT_NEAR(in.LeftStick().x, c.stick.x, 1e-5f);
    EXPECT_NEAR(in.LeftStick().y, c.stick.y, 1e-5f);
  }
}

TEST(Gamepad, ScriptsConnectPressTiltAndDisconnect) {
  // An event without "pad" must go to a pad other than 2, since frame 1 has to end with two
  // connected. Button names match in either case: "south" presses what "South" releases.
  InputScript script = InputScript::Parse(R"({ "frames": [
    { "frame": 1, "pad": [ {"action": "connect"}, {"pad": 2, "action": "connect"} ] },
    { "frame": 2, "pad": [ {"button": "south", "action": "down"}, {"axis": "LeftY", "value": -0.5} ] },
    { "frame": 3, "pad": [ {"button": "South", "action": "up"}, {"pad": 2, "button": "Start", "action": "down"} ] },
    { "frame": 4, "pad": [ {"pad": 2, "action": "disconnect"} ] }
  ] })", "pad.json");
  ASSERT_TRUE(script.Ok());
  Input in;
  std::string south, start, pads;
  std::vector<float> y;
  for (uint64_t frame = 1; frame <= 5; ++frame) {
    // Play comes before NewFrame, so steps for a frame show up in the frame of that number.
    script.Play(in, frame);
    in.NewFrame(kFrame);
    south += in.GetPadButtonDown(PadButton::South) ? "d" : in.GetPadButtonUp(PadButton::South) ? "u" : ".";
    start += in.GetPadButton(PadButton::Start) ? "H" : ".";
    pads += std::to_string(in.PadCount());
    y.push_back(in.GetPadAxis(PadAxis::LeftY));
  }
  EXPECT_EQ(south, ".du..");
  EXPECT_EQ(start, "..H..") << "pad 2 held Start until it went away";
  EXPECT_EQ(pads, "22211");
  // An axis keeps its value until another event changes it, and pad 2 leaving at frame 4 does not
  // disturb the other pad. -0.5 is exact in a float, so the lists can be compared directly.
  EXPECT_EQ(y, (std::vector<float>{0, -0.5f, -0.5f, -0.5f, -0.5f}));
}

// SDL's virtual joystick stands in for a pad plugged in and pulled out.
class SdlPad : public ::testing::Test {
 protected:
  // SDL can drop pad input while no window has the focus; the hint keeps it coming. After a skip
  // the test body does not run but TearDown does, with device still -1.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    pads = std::make_unique<platform::input::SdlGamepads>(input);
    if (!pads->Ok()) GTEST_SKIP() << "no game controller system here";
  }
  // Runs after a failed ASSERT as well, so a virtual pad still attached is not left for later
  // tests.
  void TearDown() override {
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    pads.reset();
  }
  // One game frame. Values set on a virtual joystick take effect when SDL pumps, and the whole
  // queue is handed over before the single NewFrame, so a press and its edge fall in the same
  // frame.
  void Pump() {
    SDL_Event e;
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) pads->HandleSdlEvent(e);
    input.NewFrame(kFrame);
  }
  Input input;
  std::unique_ptr<platform::input::SdlGamepads> pads;
  // -1 means there is nothing for TearDown to detach.
  int device = -1;
};

TEST_F(SdlPad, APadPluggedInIsOpenedItsButtonsAndStickReadAndPullingItOutLetsGo) {
  // Counts are taken from this base because the machine may have real pads attached.
  const int before = pads->OpenCount();
  // One raw axis and button for each controller constant, so those constants serve as raw indices
  // below.
  device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  Pump();
  ASSERT_EQ(pads->OpenCount(), before + 1);
  EXPECT_EQ(input.PadCount(), before + 1);

  // SDL finds a joystick by instance id once it is open, so a non-null result also shows that the
  // pad was opened. The pointer is borrowed and must not be used after the detach.
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
  Pump();
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::South));
  // SDL's stick y grows downward and the game's grows upward, so -32768 reads as +1.
  EXPECT_FLOAT_EQ(input.GetPadAxis(PadAxis::LeftY), 1.0f);

  SDL_JoystickDetachVirtual(device);
  // Keeps TearDown from detaching the same index a second time.
  device = -1;
  Pump();
  EXPECT_EQ(pads->OpenCount(), before);
  EXPECT_EQ(input.PadCount(), before);
  EXPECT_TRUE(input.GetPadButtonUp(PadButton::South));
  EXPECT_EQ(input.GetPadAxis(PadAxis::LeftY), 0.0f);
}

}  // namespace
