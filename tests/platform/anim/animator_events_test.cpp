// Clip events: delivered by name on the animator's object, in time order,
// once per pass, never from a state already left, and not while paused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/anim_test_util.h"

namespace {

using namespace platform;
using namespace platform::anim_test;

constexpr float kFrame = 1.0f / 60.0f;
using Calls = std::vector<std::string>;

// One state and no transitions, so the animator stays in this clip and the events seen can only
// come from it.
Controller Looping(float length, std::vector<ClipEvent> events) {
  Controller c;
  c.clips = {MakeClip("Loop", length, true, std::move(events))};
  c.states = {MakeState("Loop", "Loop")};
  return c;
}

int CountOf(const Calls& calls, const std::string& name) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

TEST(AnimEvents, ALoopingClipFiresItsEventOncePerLoopWhateverTheFrameLength) {
  // Four loops in one long step, then four more in small frames.
  Scene scene;
  Rig r = MakeRig(scene, Looping(0.25f, {Ev(0.1f, "Hit")}));
  // Crosses the event at 0.1, 0.35, 0.6 and 0.85 s. The 60 small frames then cover 1 to 2 s for
  // four more. The event lies well away from both 1 s and 2 s, so rounding in the summed frame
  // times can't add or lose a hit.
  r.animator->Advance(1.0f);
  EXPECT_EQ(CountOf(r.probe->calls, "Hit"), 4);
  for (int i = 0; i < 60; ++i) r.animator->Advance(kFrame);
  EXPECT_EQ(CountOf(r.probe->calls, "Hit"), 8);
}

TEST(AnimEvents, EventsAtTheLoopSeamFireOncePerLoop) {
  // One event at the very start and one at the very end of each pass.
  Scene scene;
  Rig r = MakeRig(scene, Looping(0.5f, {Ev(0, "Start"), Ev(0.5f, "End")}));
  r.animator->Advance(0.3f);
  EXPECT_EQ(r.probe->calls, Calls{"Start"});
  // The end of one pass and the start of the next are the same moment, so both events are due in
  // this step, End before Start.
  r.animator->Advance(0.2f);  // lands exactly on the seam
  EXPECT_EQ(r.probe->calls, (Calls{"Start", "End", "Start"}));
  // Runs from 0.5 to 1.2 s. Start at 0.5 has already fired and must not repeat, the seam at 1.0
  // gives End and Start, and the next End at 1.5 isn't reached.
  r.animator->Advance(0.7f);  // across the next seam, to 1.2 s
  EXPECT_EQ(r.probe->calls, (Calls{"Start", "End", "Start", "End", "Start"}));
}

TEST(AnimEvents, EventsWithinOneFrameArriveInTimeOrder) {
  Scene scene;
  // Listed out of time order on purpose, so delivery in list order would fail the test.
  Rig r = MakeRig(scene, Looping(1, {Ev(0.3f, "End"), Ev(0.1f, "Start"), Ev(0.2f, "Hit")}));
  r.animator->Advance(0.5f);
  EXPECT_EQ(r.probe->calls, (Calls{"Start", "Hit", "End"}));
}

TEST(AnimEvents, HandlersAreCalledByNameWithTheEventsArgument) {
  struct Case {
    const char* name;
    EventArg arg;
    const char* expected;
  } cases[] = {{"Hit", EventArg::None, "Hit"},
               {"Say", EventArg::String, "Say:whoosh"},
               {"Amount", EventArg::Float, "Amount:2.500000"},
               {"Count", EventArg::Int, "Count:3"}};
  for (const auto& c : cases) {
    ClipEvent e = Ev(0.2f, c.name);
    // All three argument values are filled in for every case, so only this field decides which one
    // the handler gets. The float is expected as 2.500000 because std::to_string prints six
    // decimals.
    e.arg = c.arg;
    e.stringArg = "whoosh";
    e.floatArg = 2.5f;
    e.intArg = 3;
    Scene scene;
    Rig r = MakeRig(scene, Looping(1, {e}));
    r.animator->Advance(0.3f);
    EXPECT_EQ(r.probe->calls, Calls{c.expected}) << c.name;
  }
}

TEST(AnimEvents, EventsGoToTheAnimatorsOwnObjectOnly) {
  Scene scene;
  Rig r = MakeRig(scene, Looping(1, {Ev(0.2f, "Hit")}));
  auto* second = r.object->AddComponent<EventProbe>();
  auto* child = scene.CreateObject("Child", &r.object->GetTransform()).AddComponent<EventProbe>();
  auto* parent = scene.CreateObject("Parent").AddComponent<EventProbe>();
  // The object now has a probe above it and one below it, so an event sent up or down the
  // hierarchy would show.
  r.object->GetTransform().SetParent(&parent->GetTransform());
  r.animator->Advance(0.3f);
  EXPECT_EQ(r.probe->calls, Calls{"Hit"});
  EXPECT_EQ(second->calls, Calls{"Hit"});
  EXPECT_TRUE(child->calls.empty());
  EXPECT_TRUE(parent->calls.empty());
}

TEST(AnimEvents, NoEventOfAStateFiresOnceItIsLeft) {
  // Leaving on a condition, and leaving at an exit time inside a long
  // frame: the later events of the old state stay silent.
  Controller byCondition;
  byCondition.parameters = {Param("stop", ParamType::Bool)};
  byCondition.clips = {MakeClip("Swing", 1, true, {Ev(0.5f, "Hit")}), MakeClip("Rest", 1, true)};
  byCondition.states = {MakeState("Swing", "Swing"), MakeState("Rest", "Rest")};
  byCondition.transitions = {MakeTransition("Swing", "Rest", {When("stop", ConditionMode::IsTrue)})};
  {
    Scene scene;
    Rig r = MakeRig(scene, byCondition);
    r.animator->Advance(0.4f);
    r.animator->SetBool("stop", true);
    // Would carry Swing from 0.4 to 0.9 s, past Hit at 0.5, if the transition didn't take effect
    // first. The further 2 s show that nothing arrives late.
    r.animator->Advance(0.5f);
    r.animator->Advance(2.0f);
    EXPECT_TRUE(r.animator->IsInState("Rest"));
    EXPECT_TRUE(r.probe->calls.empty());
  }
  Controller byExit = byCondition;
  byExit.transitions = {MakeTransition("Swing", "Rest")};
  // The clip is 1 s long, so 0.4 is the same point in seconds and as a fraction of the clip. It
  // comes before Hit at 0.5, and the single 3 s step below would cross Hit three times if the
  // state were not left on the way.
  byExit.transitions[0].exitTime = 0.4f;
  {
    Scene scene;
    Rig r = MakeRig(scene, byExit);
    r.animator->Advance(3.0f);
    EXPECT_TRUE(r.animator->IsInState("Rest"));
    EXPECT_TRUE(r.probe->calls.empty());
  }
}

TEST(AnimEvents, AHandlerThatPlaysAnotherStateStopsTheOldStatesEvents) {
  Controller c;
  c.clips = {MakeClip("Swing", 1, false, {Ev(0.1f, "Hit"), Ev(0.2f, "End")}),
             MakeClip("Rest", 1, true, {Ev(0, "Start")})};
  c.states = {MakeState("Swing", "Swing"), MakeState("Rest", "Rest")};
  Scene scene;
  Rig r = MakeRig(scene, c);
  r.probe->playOnHit = "Rest";
  // Hit at 0.1 switches to Rest, so End at 0.2 is dropped although this same step reaches past it.
  // The Start event of Rest isn't delivered within this step either.
  r.animator->Advance(0.5f);
  EXPECT_EQ(r.probe->calls, Calls{"Hit"});
  EXPECT_TRUE(r.animator->IsInState("Rest"));
  r.animator->Advance(kFrame);
  // A second frame shows that the entry event of Rest fires once and not again on each frame.
  r.animator->Advance(kFrame);
  EXPECT_EQ(r.probe->calls, (Calls{"Hit", "Start"}));
}

TEST(AnimEvents, AHandlerMayDisableTheAnimatorOrDestroyItsObject) {
  for (bool destroy : {false, true}) {
    Scene scene;
    Rig r = MakeRig(scene, Looping(1, {Ev(0.1f, "Hit"), Ev(0.2f, "End")}));
    // Created after the first rig, so its animator comes later in the same Animate call and shows
    // that the loop carries on after the first one is disabled or destroyed.
    auto* other = MakeRig(scene, Looping(1, {Ev(0.1f, "Hit")}), "Other").probe;
    r.probe->destroyOnHit = destroy;
    r.probe->disableOnHit = !destroy;
    // Kept outside the probe because in the destroy case r.probe no longer points to a live object
    // when the result is checked.
    std::vector<std::string> journal;
    r.probe->journal = &journal;
    anim::AnimationSystem system;
    system.Animate(scene, 0.5f);
    EXPECT_EQ(journal, Calls{"Actor.Hit"}) << "destroy=" << destroy;
    EXPECT_EQ(other->calls, Calls{"Hit"}) << "the next animator still plays";
    if (destroy) {
      EXPECT_EQ(scene.Find("Actor"), nullptr);
    }
  }
}

TEST(AnimEvents, NothingPlaysOrFiresWhilePausedAndPlayResumesWhereItStopped) {
  enum Pause { SystemPaused, SpeedZero, AnimatorDisabled, ObjectInactive };
  for (Pause p : {SystemPaused, SpeedZero, AnimatorDisabled, ObjectInactive}) {
    Scene scene;
    anim::AnimationSystem system;
    Rig r = MakeRig(scene, Looping(1, {Ev(0.5f, "Hit")}));
    // Stops 0.1 s short of the event, so any time that leaks through the pause would soon set it
    // off.
    system.Animate(scene, 0.4f);
    auto pause = [&](bool on) {
      switch (p) {
        case SystemPaused: system.SetPaused(on); break;
        case SpeedZero: r.animator->speed = on ? 0 : 1; break;
        case AnimatorDisabled: r.animator->SetEnabled(!on); break;
        case ObjectInactive: r.object->SetActive(!on); break;
      }
    };
    pause(true);
    // Adds up to 2.5 s, which would take the clip from 0.4 to 2.9 s and fire Hit three times if
    // the pause didn't hold.
    for (int i = 0; i < 10; ++i) system.Animate(scene, 0.25f);
    EXPECT_TRUE(r.probe->calls.empty()) << "pause kind " << p;
    EXPECT_NEAR(r.animator->CurrentNormalizedTime(), 0.4f, 1e-5) << "pause kind " << p;
    pause(false);
    // Goes from 0.4 to 0.6 s, over the event once, which shows that play picks up at the stored
    // position.
    system.Animate(scene, 0.2f);
    EXPECT_EQ(r.probe->calls, Calls{"Hit"}) << "pause kind " << p;
  }
}

TEST(AnimEvents, TheSystemPlaysAnimatorsInCreationOrderBetweenUpdateAndLateUpdate) {
  Scene scene;
  anim::AnimationSystem system;
  // Once added, the system is run by scene.Frame, so this test sees its place among the frame
  // phases instead of calling Animate directly.
  scene.AddSystem(&system);
  std::vector<std::string> journal;
  Rig first = MakeRig(scene, Looping(1, {Ev(0, "Start")}), "First");
  Rig second = MakeRig(scene, Looping(1, {Ev(0, "Start")}), "Second");
  first.probe->journal = &journal;
  second.probe->journal = &journal;
  scene.Frame(kFrame);  // Starts run; the entry events fire in this frame's animation step
  // Start here is the clip event at time 0. Both updates come before the first event and both
  // events before the first late update, so the phases run scene-wide and not object by object.
  EXPECT_EQ(journal, (Calls{"First.Update", "Second.Update", "First.Start", "Second.Start", "First.LateUpdate",
                            "Second.LateUpdate"}));
  // With the scaled frame time: a time scale of 0 stops the clock.
  scene.GetTime().timeScale = 0;
  const float before = first.animator->CurrentNormalizedTime();
  scene.Frame(kFrame);
  EXPECT_FLOAT_EQ(first.animator->CurrentNormalizedTime(), before);
  scene.GetTime().timeScale = 2;
  scene.Frame(kFrame);
  // The clip is 1 s long, so normalized time equals seconds, and a time scale of 2 moves it by two
  // frame lengths.
  EXPECT_NEAR(first.animator->CurrentNormalizedTime(), before + 2 * kFrame, 1e-5);
}

}  // namespace
