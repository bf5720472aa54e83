// The scanner: which interactable it picks, the range, height, facing and
// wall borders, timed progress and its loss, depletion, pauses, the
// forbidden-interaction state, construct locks, and a completion that
// pauses the scanner from inside its own call.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/economy/clConstruct.h"
#include "game/input/clJoystickMaster.h"
#include "game/interactables/clInteractableConstruct.h"
#include "interactables_test_util.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"

namespace {

using interactables_test::kScannerPos;
using interactables_test::ScannerWorld;

// Steps a ScannerWorld frame by frame and checks what the scanner selects, when it lets a target
// progress and what a pause undoes. Tests place targets first, step so that the scanner can pick
// one, then read the public fields of both sides; selection and range are separate results, and a
// selected target may well be out of range. AtAngle gives positions around the scanner: 0 degrees
// is straight ahead on +z, 90 is +x, and dy comes on top of the horizontal distance, so AtAngle(0,
// 2.2f, -1.5f) is about 2.66 away in a straight line.
glm::vec3 AtAngle(float degrees, float distance, float dy = 0) {
  const float r = glm::radians(degrees);
  return kScannerPos + glm::vec3(distance * std::sin(r), dy, distance * std::cos(r));
}

// Each case changes one condition near its border. The height cases stay within their range of 3
// even in a straight line (2.2 out and 1.6 down is 2.72), so only the height can refuse them. The
// angles 50 and 54 have cosines of about 0.643 and 0.588, on either side of the facing limit.
TEST(InteractableScanner, RangeHeightFacingAndWallBorders) {
  const struct {
    const char* label;
    glm::vec3 pos;
    float actionRange;
    bool wall;
    bool inRange;
  } cases[] = {
      {"straight ahead", AtAngle(0, 1.0f), 2, false, true},
      {"at the action range", AtAngle(0, 2.0f), 2, false, true},
      {"just past the action range", AtAngle(0, 2.05f), 2, false, false},
      // The height cases stand far enough out to face the target.
      {"0.3 above: over the upper bound", AtAngle(0, 2.2f, 0.3f), 3, false, false},
      {"0.2 above", AtAngle(0, 2.2f, 0.2f), 3, false, true},
      {"1.5 below", AtAngle(0, 2.2f, -1.5f), 3, false, true},
      {"1.6 below: under the lower bound", AtAngle(0, 2.2f, -1.6f), 3, false, false},
      {"50 degrees off", AtAngle(50, 1.5f), 2, false, true},
      {"54 degrees off", AtAngle(54, 1.5f), 2, false, false},
      {"behind a wall", AtAngle(0, 1.8f), 2, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScannerWorld s;
    clInteractableSearch* target = s.Place("Target", c.pos);
    target->actionRange = c.actionRange;
    // Centred halfway to the target at 1.8, so it cuts the line between scanner and target. It
    // must exist before the first step.
    if (c.wall) s.w.Box("Wall", kScannerPos + glm::vec3(0, 0, 0.9f), {3, 3, 0.2f}, platform::LayerFromName("PlayerWalls"));
    s.Step(3);
    // The target is selected in every case, even behind the wall, so a false range flag below
    // cannot come from a target that was not found.
    ASSERT_EQ(s.scanner->currentInteractable.Get(), target);
    EXPECT_EQ(s.scanner->wasWithinActionRangeLastFrame, c.inRange);
    // Timed progress only runs in range.
    EXPECT_EQ(target->activationElapsedTime > 0, c.inRange);
  }
}

TEST(InteractableScanner, NearestIsChosenBeforeFacingIsTested) {
  ScannerWorld s;
  clInteractableSearch* ahead = s.Place("Ahead", AtAngle(0, 1.5f));
  clInteractableSearch* behind = s.Place("Behind", AtAngle(180, 1.0f));
  s.Step(3);
  // The target behind is nearer, 1.0 against 1.5, and keeps the choice although it cannot be used;
  // the scanner does not fall back to the one ahead.
  EXPECT_EQ(s.scanner->currentInteractable.Get(), behind);
  EXPECT_FALSE(s.scanner->wasWithinActionRangeLastFrame);
  EXPECT_EQ(ahead->activationElapsedTime, 0);
}

TEST(InteractableScanner, FindsInteractablesByTheirDetectionSphere) {
  ScannerWorld s;
  // Its sphere of radius 10 reaches within 2 of the scanner at 11.5 …
  clInteractableSearch* far = s.Place("Far", AtAngle(0, 11.5f));
  s.Step(3);
  EXPECT_EQ(s.scanner->currentInteractable.Get(), far);
  // … but not at 12.5.
  far->GetTransform().SetPosition(AtAngle(0, 12.5f));
  s.Step(2);
  // A target already held is dropped too: at 12.5 its sphere ends 2.5 from the scanner, beyond the
  // reach of 2.
  EXPECT_EQ(s.scanner->currentInteractable.Get(), nullptr);
}

TEST(InteractableScanner, TimedProgressIsLostOutOfRangeAndRestartsFromZero) {
  ScannerWorld s;
  clInteractableSearch* box = s.Place("Box", AtAngle(0, 1.0f), 1.5f);
  s.Step(50);
  // 50 frames of 0.02 s make 1.0 s, short of the 1.5 needed; the tolerance leaves room for a frame
  // spent on finding the box.
  EXPECT_NEAR(box->activationElapsedTime, 1.0f, 0.03f);
  EXPECT_EQ(box->currentHarvestCount, 0);
  // Stepping back 1.5 puts the box 2.5 away.
  s.scanner->GetTransform().SetPosition(kScannerPos - glm::vec3(0, 0, 1.5f));
  s.Step(1);
  EXPECT_EQ(box->activationElapsedTime, 0);
  EXPECT_EQ(box->activationLerpVal, 0);
  s.scanner->GetTransform().SetPosition(kScannerPos);
  s.Step(1);
  // Exactly one frame's worth: the second gathered before is gone, not resumed.
  EXPECT_NEAR(box->activationElapsedTime, s.Dt(), 1e-5f);
}

TEST(InteractableScanner, DepletionAfterTheConfiguredNumberOfCompletions) {
  const struct {
    int count;
    int frames;
    bool stillActive;
  } cases[] = {{1, 2, false}, {3, 2, true}, {3, 3, false}, {-1, 30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " completions allowed, " << c.frames << " frames in range");
    ScannerWorld s;
    // Completes on every frame in range.
    clInteractableSearch* box = s.Place("Box", AtAngle(0, 1.0f), 0.001f);
    box->harvestCountBeforeDepletion = c.count;
    s.Step(c.frames);
    EXPECT_EQ(box->GetObject().ActiveSelf(), c.stillActive);
    // With -1 there is no limit, so 30 frames give 30 completions. Otherwise the smaller number
    // wins: 1 allowed in 2 frames gives 1, because the box is inactive by the second.
    EXPECT_EQ(box->currentHarvestCount, c.count == -1 ? c.frames : std::min(c.count, c.frames));
  }
}

TEST(InteractableScanner, ZeroActivationTimeCompletesAtOnce) {
  ScannerWorld s;
  clInteractableSearch* box = s.Place("Box", AtAngle(0, 1.0f), 0.0f);
  s.Step(2);
  // The first completion switches the box off, so the second frame adds none.
  EXPECT_EQ(box->currentHarvestCount, 1);
  EXPECT_FALSE(box->GetObject().ActiveSelf());
  // Elapsed over total time would be 0 / 0 here; the progress must stay a number.
  EXPECT_FALSE(std::isnan(box->activationLerpVal));
}

// A search that counts its start hooks and can pause the scanner from inside its completion.
class CountingSearch : public clInteractableSearch {
 public:
  int starts = 0;
  // Not owned; null leaves the completion without a pause.
  clInteractableScanner* pauseOnResult = nullptr;
  void EventScannerInteractionStarted() override {
    ++starts;
    // The base hook still runs, so counting does not replace the normal start.
    clInteractableSearch::EventScannerInteractionStarted();
  }
  // Like a prompt opening on completion.
  void DeliverPlayload() override {
    if (pauseOnResult) pauseOnResult->SetPaused(true, 0);
  }
};

TEST(InteractableScanner, ResumeDelayThenRetargetsAndRunsTheStartHookAgain) {
  ScannerWorld s;
  auto* box = s.Place<CountingSearch>("Box", AtAngle(0, 1.0f));
  s.Step(3);
  ASSERT_EQ(box->starts, 1);
  s.scanner->SetPaused(true, 0);
  // No step lies between: the pause clears the target within the call itself.
  EXPECT_EQ(s.scanner->currentInteractable.Get(), nullptr);
  s.Step(5);
  s.scanner->SetPaused(false, 0.5f);
  s.Step(24);  // 0.48 s
  EXPECT_EQ(s.scanner->currentInteractable.Get(), nullptr);
  // Brings the time to 26 * 0.02 = 0.52 s, past the delay of 0.5. Picking the same box again
  // counts as a new start.
  s.Step(2);
  EXPECT_EQ(s.scanner->currentInteractable.Get(), box);
  EXPECT_EQ(box->starts, 2);
}

TEST(InteractableScanner, CompletionThatPausesTheScannerIsAppliedAfterTheCall) {
  ScannerWorld s;
  auto* box = s.Place<CountingSearch>("Box", AtAngle(0, 1.0f), 0.001f);
  box->pauseOnResult = s.scanner;
  // Without a limit the box stays active, so only the pause can keep the count at 1 during the
  // later steps.
  box->harvestCountBeforeDepletion = -1;
  s.Step(2);
  // The completion ran whole, then the pause took the target away.
  EXPECT_EQ(box->currentHarvestCount, 1);
  EXPECT_TRUE(s.scanner->isPaused);
  EXPECT_EQ(s.scanner->currentInteractable.Get(), nullptr);
  s.Step(5);
  EXPECT_EQ(box->currentHarvestCount, 1);
}

TEST(InteractableScanner, ForbiddenInteractionStillReportsTheRange) {
  ScannerWorld s;
  clInteractableSearch* box = s.Place("Box", AtAngle(0, 1.0f), 1.5f);
  s.scanner->SetCanInteract(false);
  s.Step(10);
  // Forbidding stops the progress, not the selection or the range test, so one frame is enough to
  // make progress once it is allowed again.
  EXPECT_TRUE(s.scanner->wasWithinActionRangeLastFrame);
  EXPECT_EQ(box->activationElapsedTime, 0);
  s.scanner->SetCanInteract(true);
  s.Step(1);
  EXPECT_GT(box->activationElapsedTime, 0);
}

// The fade is the position of the distance in the band between both ranges, held to 0 … 1: (6 - 2)
// / (10 - 2) = 0.5, while 14 would give 1.5 and is held to 1.
TEST(InteractableScanner, DotFade) {
  const struct {
    float d, action, visible, t;
  } cases[] = {
      {2, 2, 10, 0}, {1, 2, 10, 0}, {6, 2, 10, 0.5f}, {10, 2, 10, 1}, {14, 2, 10, 1},
      // A zero-width band is a step, never a division by zero.
      {2, 2, 2, 0}, {2.5f, 2, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d << " in " << c.action << " … " << c.visible);
    const float t = clInteractableScanner::mDotFade(c.d, c.action, c.visible);
    EXPECT_FALSE(std::isnan(t));
    EXPECT_FLOAT_EQ(t, c.t);
  }
}

TEST(InteractableScanner, TargetOnTheScannerItselfIsNotFacedAndDoesNotBreak) {
  // The direction to the target has no length here, so it cannot be normalized; the answer must be
  // a plain no.
  EXPECT_FALSE(clInteractableScanner::mFacing(kScannerPos, {0, 0, 1}, kScannerPos));
  ScannerWorld s;
  clInteractableSearch* box = s.Place("Box", kScannerPos);
  box->visibleRange = box->actionRange;  // and a zero-width fade band
  s.Step(3);
  EXPECT_EQ(s.scanner->currentInteractable.Get(), box);
  EXPECT_FALSE(s.scanner->wasWithinActionRangeLastFrame);
}

class ConstructProbe : public platform::Component {
 public:
  int enters = 0;
  int leaves = 0;
  void OnEnterConstruct() { ++enters; }
  void OnLeaveConstruct() { ++leaves; }
};

}  // namespace

PLATFORM_COMPONENT(ConstructProbe) {
  // Handlers are bound by these strings, which must match the messages the trigger sends to its
  // construct.
  b.Handler("OnEnterConstruct", &ConstructProbe::OnEnterConstruct);
  b.Handler("OnLeaveConstruct", &ConstructProbe::OnLeaveConstruct);
}

namespace {

TEST(InteractableScanner, ConstructTriggerEntersOncePerVisit) {
  ScannerWorld s;
  auto* trigger = s.Place<clInteractableConstruct>("Trigger", AtAngle(0, 1.0f));
  trigger->action = clInteractableBase::eAction::CONSTRUCT_TRIGGER;
  auto* probe = trigger->GetObject().AddComponent<ConstructProbe>();
  // The handle is typed to the base component, which lets the probe stand in for a real construct.
  trigger->construct = platform::Handle<platform::Component>(probe);
  s.Step(10);
  // Ten frames in range give a single enter, because the scanner stays locked until the player
  // leaves.
  EXPECT_EQ(probe->enters, 1);
  EXPECT_EQ(probe->leaves, 0);
  s.scanner->GetTransform().SetPosition(kScannerPos - glm::vec3(0, 0, 2));
  s.Step(2);
  EXPECT_EQ(probe->leaves, 1);
  s.scanner->GetTransform().SetPosition(kScannerPos);
  s.Step(3);
  EXPECT_EQ(probe->enters, 2);
}

// A pause while the scanner is locked at a construct lets go of it as
// walking away does: the page closes and the joystick comes back, and once
// the pause is over the construct opens again only for a player still there.
TEST(InteractableScanner, APauseReleasesAConstructLock) {
  const struct {
    const char* label;
    bool walksAwayDuringThePause;
    bool open;  // once the pause is over
  } cases[] = {{"stays at the construct", false, true}, {"walks away while paused", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScannerWorld s;
    platform::Object* stick = s.w.scene.Instantiate("Game/Joystick");
    ASSERT_NE(stick, nullptr);
    auto* master = stick->GetComponent<clJoystickMaster>();
    ASSERT_NE(master, nullptr);
    auto* trigger = s.Place<clInteractableConstruct>("Trigger", AtAngle(0, 1.0f));
    trigger->action = clInteractableBase::eAction::CONSTRUCT_TRIGGER;
    platform::Object& page = s.w.scene.CreateObject("Page");
    platform::Object& building = s.w.scene.CreateObject("Building");
    // Kept inactive while the component is added and its fields are set, so it becomes active with
    // its page assigned and profile storage off.
    building.SetActive(false);
    auto* construct = building.AddComponent<clConstruct>();
    construct->useProfileStorage = false;
    construct->constructRenderRoot = page.GetHandle();
    building.SetActive(true);
    trigger->construct = platform::Handle<platform::Component>(construct);
    // Needs both renderers on; a single one switched off counts as hidden.
    auto joystickShown = [&] { return master->renderBase.Get()->Enabled() && master->renderDot.Get()->Enabled(); };

    s.Step(10);
    ASSERT_TRUE(construct->isRendering);
    ASSERT_TRUE(page.ActiveSelf());
    ASSERT_FALSE(joystickShown());
    ASSERT_TRUE(s.scanner->lockScannerToInteractableUntilOutOfRange);

    s.scanner->SetPaused(true, 0);
    // Checked without a step in between: lock, page and joystick must all be restored by the
    // SetPaused call itself.
    EXPECT_FALSE(s.scanner->lockScannerToInteractableUntilOutOfRange);
    EXPECT_FALSE(construct->isRendering);
    EXPECT_FALSE(page.ActiveSelf());
    EXPECT_TRUE(joystickShown());
    s.Step(5);
    if (c.walksAwayDuringThePause) s.scanner->GetTransform().SetPosition(kScannerPos - glm::vec3(0, 0, 2));
    s.scanner->SetPaused(false, 0);
    s.Step(5);
    EXPECT_EQ(construct->isRendering, c.open);
    EXPECT_EQ(page.ActiveSelf(), c.open);
    // The joystick is the opposite of the page: hidden while it is open, back once it is closed.
    EXPECT_EQ(joystickShown(), !c.open);
  }
}

}  // namespace
