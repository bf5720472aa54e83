// Touch phases as the game sees them, frame by frame, from injected events.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/input/input_test_util.h"
#include "platform/input/input.h"

namespace {

using platform::input::Input;
using platform::input::MouseButton;
using platform::input::TouchAction;
using platform::input::TouchPhase;
using platform::input_test::FindTouch;
using platform::input_test::kFrame;
using platform::input_test::PhaseOf;

// One queued call to InjectTouch. The phase test replays these for finger 0 only, and each entry
// carries a position, even the releases and cancels.
struct Event {
  TouchAction action;
  glm::vec2 position;
};

// The two sequences run in step: each inner list is one frame and matches one letter in phases. An
// empty list still costs a frame, so the five lists of the first case pair with the five letters
// of "BSME-".
struct PhaseCase {
  const char* name;
  std::vector<std::vector<Event>> frames;  // events queued before each frame
  std::string phases;                      // finger 0's phase in each frame
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PhaseCase. Failures then show the case name instead of the raw contents of the struct.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

const glm::vec2 kA{100, 200};
const glm::vec2 kB{140, 260};

class InputTouchPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(InputTouchPhases, EachFrameShowsTheRightPhase) {
  const PhaseCase& c = GetParam();
  // One Input lives through the whole case, because a phase depends on what earlier frames saw.
  Input in;
  std::string seen;
  for (const auto& events : c.frames) {
    // The whole gap is queued before the single NewFrame, so events that share a list reach the
    // input with no frame between them.
    for (const Event& e : events) in.InjectTouch(0, e.action, e.position);
    in.NewFrame(kFrame);
    seen += PhaseOf(in, 0);
  }
  // Comparing the whole string at the end shows the complete sequence on a failure, not just the
  // first wrong frame.
  EXPECT_EQ(seen, c.phases);
}

// The one-gap cases pin down that no press or lift is lost. Press, release, press, release queued
// before frame one must read B, E, B, E over four frames, so later events wait for later frames. A
// move between press and release gets no frame of its own: that case reads "BE-", without an M.
INSTANTIATE_TEST_SUITE_P(InputSequences, InputTouchPhases,
    ::testing::Values(
        PhaseCase{"PressHoldMoveRelease",
                  {{{TouchAction::Press, kA}}, {}, {{TouchAction::Move, kB}}, {{TouchAction::Release, kB}}, {}},
                  "BSME-"},
        PhaseCase{"MoveToTheSameSpotIsStationary",
                  {{{TouchAction::Press, kA}}, {{TouchAction::Move, kA}}, {{TouchAction::Release, kA}}},
                  "BSE"},
        PhaseCase{"PressAndReleaseBetweenTwoFramesKeepsBoth",
                  {{{TouchAction::Press, kA}, {TouchAction::Release, kA}}, {}, {}},
                  "BE-"},
        PhaseCase{"PressMoveReleaseInOneGap", {{{TouchAction::Press, kA}, {TouchAction::Move, kB},
                                                {TouchAction::Release, kB}}, {}, {}},
                  "BE-"},
        PhaseCase{"TwoTapsInOneGapAreTwoTouches",
                  {{{TouchAction::Press, kA}, {TouchAction::Release, kA}, {TouchAction::Press, kA},
                    {TouchAction::Release, kA}},
                   {}, {}, {}, {}},
                  "BEBE-"},
        PhaseCase{"ReleaseAndPressAgainInOneGap",
                  {{{TouchAction::Press, kA}}, {{TouchAction::Release, kA}, {TouchAction::Press, kB}}, {}, {}},
                  "BEBS"},
        PhaseCase{"Cancel", {{{TouchAction::Press, kA}}, {{TouchAction::Cancel, kA}}, {}}, "BC-"},
        PhaseCase{"MovesAndLiftsWithoutAPressAreIgnored",
                  {{{TouchAction::Move, kA}}, {{TouchAction::Release, kA}}, {{TouchAction::Cancel, kA}}},
                  "---"},
        PhaseCase{"ASecondPressWhileDownIsAMove",
                  {{{TouchAction::Press, kA}}, {{TouchAction::Press, kB}}, {}},
                  "BMS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputTouch, PositionsDeltasAndTimesFollowTheFinger) {
  Input in;
  in.InjectTouch(0, TouchAction::Press, kA);
  in.NewFrame(kFrame);
  // The pointer leads into the input's current touches, so it is looked up again after each
  // NewFrame rather than kept.
  const auto* t = FindTouch(in, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->position, kA);
  // A new touch has no earlier position to differ from, so its delta is zero rather than kA.
  EXPECT_EQ(t->deltaPosition, glm::vec2(0, 0));
  EXPECT_EQ(t->tapCount, 1);

  in.NewFrame(kFrame);  // stationary
  in.InjectTouch(0, TouchAction::Move, {120, 210});
  in.InjectTouch(0, TouchAction::Move, kB);  // only where it ends matters
  in.NewFrame(kFrame);
  t = FindTouch(in, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, TouchPhase::Moved);
  EXPECT_EQ(t->position, kB);
  // The delta spans the whole gap: (140, 260) - (100, 200) = (40, 60). Measured from the middle
  // move at (120, 210) it would wrongly be (20, 50).
  EXPECT_EQ(t->deltaPosition, kB - kA);
  // Two frames since it last changed (it stood still in between).
  EXPECT_NEAR(t->deltaTime, 2 * kFrame, 1e-5);

  in.InjectTouch(0, TouchAction::Release);  // lifts where it is
  in.NewFrame(kFrame);
  t = FindTouch(in, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, TouchPhase::Ended);
  EXPECT_EQ(t->position, kB);
  // The lift came without a position, so the touch ends at its last known spot and has not moved.
  EXPECT_EQ(t->deltaPosition, glm::vec2(0, 0));
}

TEST(InputTouch, TouchesKeepTheOrderInWhichTheyBegan) {
  Input in;
  // The higher id goes down first, so an order sorted by finger id would fail the checks below.
  in.InjectTouch(3, TouchAction::Press, kA);
  in.InjectTouch(1, TouchAction::Press, kB);
  in.NewFrame(kFrame);
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).fingerId, 3);
  EXPECT_EQ(in.GetTouch(1).fingerId, 1);
  // An index past the end or below zero gives a touch with finger id -1 instead of failing.
  EXPECT_EQ(in.GetTouch(2).fingerId, -1);
  EXPECT_EQ(in.GetTouch(-1).fingerId, -1);

  // Finger 3 lifts and comes back: it is now the newer touch.
  in.InjectTouch(3, TouchAction::Release, kA);
  in.NewFrame(kFrame);
  // A lifted finger still counts in the frame that reports its end and leaves the list one frame
  // later.
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(PhaseOf(in, 3), "E");
  in.NewFrame(kFrame);
  ASSERT_EQ(in.TouchCount(), 1);
  in.InjectTouch(3, TouchAction::Press, kA);
  in.NewFrame(kFrame);
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);
  EXPECT_EQ(in.GetTouch(1).fingerId, 3);

  // Negative ids are refused.
  in.InjectTouch(-2, TouchAction::Press, kA);
  in.NewFrame(kFrame);
  // Fingers 1 and 3 are still down, so the count stays at 2 when the press is refused.
  EXPECT_EQ(in.TouchCount(), 2);
}

struct TapCase {
  const char* name;
  int framesBetween;   // frames from the first lift to the second press
  glm::vec2 second;    // where the second press lands
  int expectedTapCount;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class InputTouchTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(InputTouchTaps, SecondTapCountsOnlyWhenQuickAndClose) {
  const TapCase& c = GetParam();
  Input in;
  in.InjectTouch(0, TouchAction::Press, kA);
  in.NewFrame(kFrame);
  in.InjectTouch(0, TouchAction::Release, kA);
  in.NewFrame(kFrame);
  // Starts at 1 because the frame that delivers the second press is itself part of the gap. With
  // framesBetween = 5 this runs four idle frames and the press frame is the fifth, about 0.08 s
  // after the lift.
  for (int i = 1; i < c.framesBetween; ++i) in.NewFrame(kFrame);
  in.InjectTouch(0, TouchAction::Press, c.second);
  in.NewFrame(kFrame);
  const auto* t = FindTouch(in, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, TouchPhase::Began);
  EXPECT_EQ(t->tapCount, c.expectedTapCount);
}

// Each failing case breaks one condition only: FarAway keeps the quick timing of 5 frames, and
// TooLate lands on the very same spot but a full second later.
INSTANTIATE_TEST_SUITE_P(InputTaps, InputTouchTaps,
                         ::testing::Values(TapCase{"QuickAndClose", 5, kA + glm::vec2(10, 0), 2},
                                           TapCase{"FarAway", 5, kA + glm::vec2(300, 0), 1},
                                           TapCase{"TooLate", 60, kA, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputTouch, MouseLeftButtonIsFingerZeroWithoutATouchScreen) {
  Input in;
  // The rest relies on this being the default, so stop here if it is not.
  ASSERT_TRUE(in.MouseActsAsTouch());
  std::string phases;
  auto frame = [&] {
    in.NewFrame(kFrame);
    phases += PhaseOf(in, 0);
  };
  in.InjectMouseButton(MouseButton::Left, true, kA);
  frame();
  EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left));
  frame();
  in.InjectMouseMove(kB);
  frame();
  EXPECT_EQ(in.MousePosition(), kB);
  in.InjectMouseButton(MouseButton::Left, false, kB);
  frame();
  EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left));
  in.InjectMouseMove(kA);  // moving without the button is no touch
  frame();
  in.InjectMouseButton(MouseButton::Right, true, kA);
  frame();
  EXPECT_TRUE(in.GetMouseButton(MouseButton::Right));
  // The six letters are press, hold, move, release, a move with no button, and the right button,
  // which makes no touch.
  EXPECT_EQ(phases, "BSME--");
  EXPECT_EQ(FindTouch(in, 0), nullptr);
}

TEST(InputTouch, MouseStopsBeingAFingerWhenTurnedOff) {
  Input in;
  in.InjectMouseButton(MouseButton::Left, true, kA);
  in.NewFrame(kFrame);
  ASSERT_EQ(PhaseOf(in, 0), "B");
  in.SetMouseActsAsTouch(false);  // the held touch is cancelled, not left hanging
  in.NewFrame(kFrame);
  EXPECT_EQ(PhaseOf(in, 0), "C");
  in.InjectMouseButton(MouseButton::Left, false, kA);
  in.InjectMouseButton(MouseButton::Left, true, kA);
  // Two frames are checked because a press queued behind a release in the same gap may only show
  // up a frame later, as in the "BEBS" case.
  for (int frame = 0; frame < 2; ++frame) {
    in.NewFrame(kFrame);
    EXPECT_EQ(in.TouchCount(), 0);
  }
  // Switching the mouse off as a finger cuts only the touches; the button state itself keeps
  // following the events.
  EXPECT_TRUE(in.GetMouseButton(MouseButton::Left));
}

}  // namespace
