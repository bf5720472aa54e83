// Transitions between states: conditions on each kind of parameter,
// triggers, exit times, Any transitions, Play and crossfades.
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/anim_test_util.h"
#include "platform/log/log.h"

namespace {

using namespace platform;
using namespace platform::anim_test;

// Checks when an animator leaves one state for another and how much time it has played there. The
// tests build small controllers, mostly from TwoStates, set parameters, call Advance and then read
// the state, its normalized time and the probe's list of events. Setting a parameter moves nothing
// by itself; transitions are taken inside Advance, at the start of a frame or partway through it,
// and the rest of the frame plays in the new state. Clips usually last one second, so normalized
// time can be read as seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Idle (looping) and Act, with one transition Idle -> Act.
Controller TwoStates(ParameterDef param, Condition cond) {
  Controller c;
  c.parameters = {param};
  // Both states play this one clip, so they differ only by name. The transition gets neither an
  // exit time nor a duration here, so it cuts over as soon as its condition holds; tests that need
  // more change transitions[0] afterwards.
  c.clips = {MakeClip("Loop", 1, true)};
  c.states = {MakeState("Idle", "Loop"), MakeState("Act", "Loop")};
  c.transitions = {MakeTransition("Idle", "Act", {cond})};
  return c;
}

struct ConditionCase {
  const char* label;
  ParameterDef param;
  Condition cond;
  // Runs after the animator is built and before its single Advance.
  std::function<void(Animator&)> set;
  bool moves;
};

TEST(AnimTransitions, EachParameterKindDrivesItsConditions) {
  // For cases in which the parameter's default alone decides the outcome.
  auto none = [](Animator&) {};
  // Greater and Less are strict, so each has a case exactly on the threshold. 0.5 is exact in
  // binary as both float and double, which makes those cases truly equal and not merely close. A
  // bool takes its default from a number, with 1 as true, and a trigger is tested with IsTrue like
  // a bool.
  const ConditionCase cases[] = {
      {"bool true, set", Param("p", ParamType::Bool), When("p", ConditionMode::IsTrue),
       [](Animator& a) { a.SetBool("p", true); }, true},
      {"bool true, unset", Param("p", ParamType::Bool), When("p", ConditionMode::IsTrue), none, false},
      {"bool false, cleared", Param("p", ParamType::Bool, 1), When("p", ConditionMode::IsFalse),
       [](Animator& a) { a.SetBool("p", false); }, true},
      {"bool false, still true", Param("p", ParamType::Bool, 1), When("p", ConditionMode::IsFalse), none, false},
      {"float greater, above", Param("p", ParamType::Float), When("p", ConditionMode::Greater, 0.5),
       [](Animator& a) { a.SetFloat("p", 0.6f); }, true},
      {"float greater, equal is not greater", Param("p", ParamType::Float), When("p", ConditionMode::Greater, 0.5),
       [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
      {"float less, below", Param("p", ParamType::Float, 1), When("p", ConditionMode::Less, 0.5),
       [](Animator& a) { a.SetFloat("p", 0.4f); }, true},
      {"float less, negative default", Param("p", ParamType::Float, -2), When("p", ConditionMode::Less, 0.5), none,
       true},
      {"float less, equal is not less", Param("p", ParamType::Float, 1), When("p", ConditionMode::Less, 0.5),
       [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
      {"int equals, hit", Param("p", ParamType::Int), When("p", ConditionMode::Equals, 3),
       [](Animator& a) { a.SetInteger("p", 3); }, true},
      {"int equals, miss", Param("p", ParamType::Int), When("p", ConditionMode::Equals, 3),
       [](Animator& a) { a.SetInteger("p", 2); }, false},
      {"int not equal, default equal", Param("p", ParamType::Int, 3), When("p", ConditionMode::NotEqual, 3), none,
       false},
      {"int not equal, changed", Param("p", ParamType::Int, 3), When("p", ConditionMode::NotEqual, 3),
       [](Animator& a) { a.SetInteger("p", 4); }, true},
      {"trigger, set", Param("p", ParamType::Trigger), When("p", ConditionMode::IsTrue),
       [](Animator& a) { a.SetTrigger("p"); }, true},
      {"trigger, set and reset", Param("p", ParamType::Trigger), When("p", ConditionMode::IsTrue),
       [](Animator& a) {
         // Both calls come before any Advance, so the reset withdraws a trigger that no transition
         // has seen yet.
         a.SetTrigger("p");
         a.ResetTrigger("p");
       },
       false},
      {"trigger, unset", Param("p", ParamType::Trigger), When("p", ConditionMode::IsTrue), none, false},
  };
  for (const auto& c : cases) {
    Scene scene;
    Rig r = MakeRig(scene, TwoStates(c.param, c.cond));
    // Also holds where the default already meets the condition, as with -2 < 0.5: building the
    // animator evaluates no transitions.
    ASSERT_EQ(r.animator->CurrentStateName(), "Idle") << c.label;
    c.set(*r.animator);
    r.animator->Advance(kFrame);
    EXPECT_EQ(r.animator->CurrentStateName(), c.moves ? "Act" : "Idle") << c.label;
  }
}

TEST(AnimTransitions, AllConditionsOfATransitionMustHold) {
  Controller c = TwoStates(Param("a", ParamType::Bool), When("a", ConditionMode::IsTrue));
  c.parameters.push_back(Param("speed", ParamType::Float));
  // The new parameter starts at 0, which is not above 0.1, so the bool alone must not be enough.
  c.transitions[0].conditions.push_back(When("speed", ConditionMode::Greater, 0.1));
  Scene scene;
  Rig r = MakeRig(scene, c);
  r.animator->SetBool("a", true);
  r.animator->Advance(kFrame);
  EXPECT_TRUE(r.animator->IsInState("Idle"));
  r.animator->SetFloat("speed", 0.2f);
  // The bool was set two frames ago and still counts. Unlike a trigger, it keeps its value until
  // it is changed.
  r.animator->Advance(kFrame);
  EXPECT_TRUE(r.animator->IsInState("Act"));
}

TEST(AnimTransitions, ATriggerIsConsumedByTheTransitionThatUsesIt) {
  // Any -> Attack on the trigger, allowed to restart Attack: each setting
  // of the trigger starts one attack, however many frames follow.
  Controller c;
  c.parameters = {Param("attack", ParamType::Trigger)};
  // The event at time 0 fires on each entry to Attack, so the number of "Start" calls is the
  // number of attacks begun.
  c.clips = {MakeClip("Idle", 1, true), MakeClip("Attack", 1, true, {Ev(0, "Start")})};
  c.states = {MakeState("Idle", "Idle"), MakeState("Attack", "Attack")};
  c.transitions = {MakeTransition(kAnyState, "Attack", {When("attack", ConditionMode::IsTrue)})};
  c.transitions[0].canTransitionToSelf = true;
  Scene scene;
  Rig r = MakeRig(scene, c);

  r.animator->SetTrigger("attack");
  // GetBool on a trigger tells whether it is still pending.
  EXPECT_TRUE(r.animator->GetBool("attack"));
  for (int i = 0; i < 10; ++i) r.animator->Advance(kFrame);
  EXPECT_TRUE(r.animator->IsInState("Attack"));
  EXPECT_FALSE(r.animator->GetBool("attack"));
  EXPECT_EQ(r.probe->calls, std::vector<std::string>{"Start"});
  // The transition is taken at the start of the first frame, so all ten frames count as attack
  // time. A trigger that stayed set would have restarted the state and left the time near 0.
  EXPECT_NEAR(r.animator->CurrentNormalizedTime(), 10 * kFrame, 1e-4);

  r.animator->SetTrigger("attack");
  r.animator->Advance(kFrame);
  EXPECT_NEAR(r.animator->CurrentNormalizedTime(), kFrame, 1e-5);  // started over
  EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Start", "Start"}));
}

TEST(AnimTransitions, ATriggerWaitsWhileItsTransitionIsBlocked) {
  Controller c = TwoStates(Param("go", ParamType::Trigger), When("go", ConditionMode::IsTrue));
  c.parameters.push_back(Param("ready", ParamType::Bool));
  c.transitions[0].conditions.push_back(When("ready", ConditionMode::IsTrue));
  Scene scene;
  Rig r = MakeRig(scene, c);
  r.animator->SetTrigger("go");
  // A trigger does not expire at the end of a frame. It is cleared when a transition that tests it
  // is taken, not when one merely looks at it and fails on another condition.
  for (int i = 0; i < 5; ++i) r.animator->Advance(kFrame);
  EXPECT_TRUE(r.animator->IsInState("Idle"));
  EXPECT_TRUE(r.animator->GetBool("go"));
  r.animator->SetBool("ready", true);
  r.animator->Advance(kFrame);
  EXPECT_TRUE(r.animator->IsInState("Act"));
  EXPECT_FALSE(r.animator->GetBool("go"));
}

TEST(AnimTransitions, ExitTimeLeavesAtThatPointAndCarriesTheRestOfTheFrameOver) {
  // Swing (1 s, no loop) -> Rest at 0.75; an event after the exit point
  // belongs to the part of the swing that is never played.
  Controller c;
  c.clips = {MakeClip("Swing", 1, false, {Ev(0.5f, "Hit"), Ev(0.9f, "End")}),
             MakeClip("Rest", 1, true, {Ev(0, "Start")})};
  // No default state is named, so the animator starts in the first one listed.
  c.states = {MakeState("Swing", "Swing"), MakeState("Rest", "Rest")};
  c.transitions = {MakeTransition("Swing", "Rest")};
  c.transitions[0].exitTime = 0.75f;
  Scene scene;
  Rig r = MakeRig(scene, c);

  r.animator->Advance(0.5f);
  EXPECT_TRUE(r.animator->IsInState("Swing"));
  // The exit point lies 0.25 s into this step. Swing plays up to 0.75, Rest is entered there, and
  // the remaining 0.25 s is played in Rest, whose event at 0 fires on entry.
  r.animator->Advance(0.5f);
  EXPECT_TRUE(r.animator->IsInState("Rest"));
  EXPECT_NEAR(r.animator->CurrentNormalizedTime(), 0.25f, 1e-5);
  EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Hit", "Start"}));
}

TEST(AnimTransitions, ExitTimeWithAConditionWaitsForBoth) {
  Controller c = TwoStates(Param("done", ParamType::Bool), When("done", ConditionMode::IsTrue));
  c.transitions[0].exitTime = 0.5f;
  Scene scene;
  Rig r = MakeRig(scene, c);
  r.animator->SetBool("done", true);
  r.animator->Advance(0.25f);
  EXPECT_TRUE(r.animator->IsInState("Idle"));  // condition holds, too early
  r.animator->SetBool("done", false);
  // Clip time is now 0.75, beyond the exit time of 0.5.
  r.animator->Advance(0.5f);
  EXPECT_TRUE(r.animator->IsInState("Idle"));  // past the exit time, condition fails
  r.animator->SetBool("done", true);
  // The exit time is a threshold and not a single instant: it was crossed in the previous frame,
  // yet the transition is still taken once the condition holds again.
  r.animator->Advance(kFrame);
  EXPECT_TRUE(r.animator->IsInState("Act"));
}

TEST(AnimTransitions, ALongFramePlaysThroughAChainOfStates) {
  Controller c;
  c.clips = {MakeClip("A", 0.2f, false, {Ev(0, "Start"), Ev(0.1f, "Hit")}),
             MakeClip("B", 0.2f, false, {Ev(0, "Say"), Ev(0.2f, "End")}), MakeClip("C", 1, true)};
  c.clips[1].events[0].arg = EventArg::String;
  // The probe appends a string argument after a colon, hence "Say:b" in the expected list.
  c.clips[1].events[0].stringArg = "b";
  c.states = {MakeState("A", "A"), MakeState("B", "B"), MakeState("C", "C")};
  c.transitions = {MakeTransition("A", "B"), MakeTransition("B", "C")};
  // Exit times are fractions of the clip, so 1.0 means 0.2 s in both A and B.
  c.transitions[0].exitTime = 1.0f;
  c.transitions[1].exitTime = 1.0f;
  Scene scene;
  Rig r = MakeRig(scene, c);
  // A uses 0.2 s and B another 0.2 s, which leaves 0.1 s for C. B's event sits exactly on its exit
  // point and still fires, before C is entered.
  r.animator->Advance(0.5f);
  EXPECT_TRUE(r.animator->IsInState("C"));
  EXPECT_NEAR(r.animator->CurrentNormalizedTime(), 0.1f, 1e-5);
  EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Start", "Hit", "Say:b", "End"}));
}

TEST(AnimTransitions, AnyTransitionReentersItsOwnStateOnlyWhenAllowed) {
  for (bool toSelf : {false, true}) {
    Controller c = TwoStates(Param("p", ParamType::Bool), When("p", ConditionMode::IsTrue));
    c.transitions[0].from = kAnyState;
    // With p held true, a self-transition restarts Act in each frame. The expected time is 0 and
    // not one frame, because the last restart comes after the frame's time has been played.
    // Without it, Act is entered once and runs for 30 / 60 = 0.5.
    c.transitions[0].canTransitionToSelf = toSelf;
    c.transitions.push_back(MakeTransition("Act", "Idle"));  // never reached while p holds: Any comes first
    c.transitions[1].exitTime = 10;
    Scene scene;
    Rig r = MakeRig(scene, c);
    r.animator->SetBool("p", true);
    for (int i = 0; i < 30; ++i) r.animator->Advance(kFrame);
    EXPECT_TRUE(r.animator->IsInState("Act"));
    // Held bool: restarted every frame, or playing on.
    EXPECT_NEAR(r.animator->CurrentNormalizedTime(), toSelf ? 0 : 30 * kFrame, 1e-4) << "toSelf=" << toSelf;
  }
}

TEST(AnimTransitions, StatesWhoseConditionsBothHoldTakeOneTransitionPerInstant) {
  // Idle <-> Act both on p: no spinning within a frame; Act is entered
  // once per frame, plays that frame, and hands back to Idle.
  Controller c = TwoStates(Param("p", ParamType::Bool, 1), When("p", ConditionMode::IsTrue));
  // Act needs its own clip: on the shared one, "Start" would also fire on entering Idle and the
  // count would no longer show entries to Act.
  c.clips.push_back(MakeClip("Act", 1, true, {Ev(0, "Start")}));
  c.states[1].clip = "Act";
  c.transitions.push_back(MakeTransition("Act", "Idle", {When("p", ConditionMode::IsTrue)}));
  Scene scene;
  Rig r = MakeRig(scene, c);
  // In each frame Idle hands over at the start, Act plays the frame's time, and Act hands back at
  // the end. That makes one "Start" per frame, with Idle current whenever Advance returns.
  for (int i = 0; i < 3; ++i) r.animator->Advance(kFrame);
  EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"Start", "Start", "Start"}));
  EXPECT_TRUE(r.animator->IsInState("Idle"));
}

TEST(AnimTransitions, PlayJumpsToAStateAtANormalizedTime) {
  Controller c = TwoStates(Param("p", ParamType::Bool), When("p", ConditionMode::IsTrue));
  c.clips[0].events = {Ev(0.5f, "Hit")};
  Scene scene;
  Rig r = MakeRig(scene, c);
  // Play switches at once, without waiting for Advance, and its time is a fraction of the clip. No
  // event fires yet; the next Advance includes the start point in its span, so an event lying
  // exactly there is not lost.
  EXPECT_TRUE(r.animator->Play("Act", 0.5f));
  EXPECT_TRUE(r.animator->IsInState("Act"));
  EXPECT_FLOAT_EQ(r.animator->CurrentNormalizedTime(), 0.5f);
  r.animator->Advance(kFrame);
  EXPECT_EQ(r.probe->calls, std::vector<std::string>{"Hit"});  // the event right at the start point

  log::Capture capture;
  // An unknown state is refused with a log line, and the current state plays on.
  EXPECT_FALSE(r.animator->Play("Nowhere"));
  EXPECT_TRUE(r.animator->IsInState("Act"));
  EXPECT_TRUE(capture.Contains("no state Nowhere"));
}

TEST(AnimTransitions, ACrossfadeWeighsTheNewStateInOverItsDuration) {
  Controller c = TwoStates(Param("p", ParamType::Bool), When("p", ConditionMode::IsTrue));
  c.transitions[0].duration = 0.2f;
  Scene scene;
  Rig r = MakeRig(scene, c);
  EXPECT_FALSE(r.animator->IsInTransition());
  // Outside a transition the current state counts fully, so the weight is 1 and not 0.
  EXPECT_FLOAT_EQ(r.animator->TransitionWeight(), 1);
  r.animator->SetBool("p", true);
  r.animator->Advance(kFrame);
  // The new state is the current one from the first moment of the fade, while its weight is still
  // 0.
  EXPECT_TRUE(r.animator->IsInState("Act"));
  EXPECT_TRUE(r.animator->IsInTransition());
  // The frame that takes the transition adds nothing to the fade. The next 0.1 s gives 0.1 / 0.2 =
  // 0.5, and the 0.1 s after that completes it.
  EXPECT_FLOAT_EQ(r.animator->TransitionWeight(), 0);
  r.animator->Advance(0.1f);
  EXPECT_NEAR(r.animator->TransitionWeight(), 0.5f, 1e-5);
  r.animator->Advance(0.1f);
  EXPECT_FALSE(r.animator->IsInTransition());
  EXPECT_FLOAT_EQ(r.animator->TransitionWeight(), 1);
}

TEST(AnimTransitions, SpeedsScaleTimeAndZeroPauses) {
  struct Case {
    // The two speeds multiply: 2 * 0.5 * 0.25 s gives 0.25. A negative animator speed acts like 0,
    // so the clip holds still and does not run backwards.
    float animatorSpeed, stateSpeed, expected;
  } cases[] = {{1, 1, 0.25f}, {2, 1, 0.5f}, {1, 0.5f, 0.125f}, {2, 0.5f, 0.25f}, {0, 1, 0}, {1, 0, 0}, {-1, 1, 0}};
  for (const auto& c : cases) {
    Controller ctl;
    ctl.clips = {MakeClip("Loop", 1, true, {Ev(0.1f, "Hit")})};
    ctl.states = {MakeState("S", "Loop", c.stateSpeed)};
    Scene scene;
    Rig r = MakeRig(scene, ctl);
    r.animator->speed = c.animatorSpeed;
    r.animator->Advance(0.25f);
    EXPECT_NEAR(r.animator->CurrentNormalizedTime(), c.expected, 1e-5)
        << "speed " << c.animatorSpeed << " state " << c.stateSpeed;
    // The event lies at 0.1, so even the slowest moving case, which reaches 0.125, passes it once.
    // A paused animator fires nothing.
    EXPECT_EQ(r.probe->calls.size(), c.expected > 0.1f ? 1u : 0u);
  }
}

TEST(AnimParameters, UnknownNamesAndWrongKindsAreRefusedAndLoggedOnce) {
  Controller c;
  c.parameters = {Param("flag", ParamType::Bool), Param("trig", ParamType::Trigger), Param("n", ParamType::Int, 7),
                  Param("f", ParamType::Float, 1.5)};
  Scene scene;
  Rig r = MakeRig(scene, c);
  log::Capture capture;
  r.animator->SetBool("missing", true);
  r.animator->SetBool("missing", true);
  EXPECT_FALSE(r.animator->GetBool("missing"));
  // Two writes and one read used the unknown name, and together they left a single line. The read
  // falls back to false.
  EXPECT_EQ(capture.Count("no parameter missing"), 1u);

  r.animator->SetFloat("n", 3.5f);  // an int is not a float
  // A refused write leaves the old value alone; 3.5 is not rounded into the int.
  EXPECT_EQ(r.animator->GetInteger("n"), 7);
  r.animator->SetBool("trig", true);  // a trigger is set with SetTrigger
  EXPECT_FALSE(r.animator->GetBool("trig"));
  EXPECT_TRUE(capture.Contains("parameter n is of another kind"));
  EXPECT_TRUE(capture.Contains("parameter trig is of another kind"));

  EXPECT_FLOAT_EQ(r.animator->GetFloat("f"), 1.5f);
  EXPECT_TRUE(r.animator->HasParameter("flag"));
  EXPECT_FALSE(r.animator->HasParameter("missing"));
}

TEST(AnimParameters, RebindRestoresDefaultsAndTheDefaultState) {
  Controller c = TwoStates(Param("p", ParamType::Bool), When("p", ConditionMode::IsTrue));
  // A named default state takes precedence over Idle, which is first in the list.
  c.defaultState = "Act";
  Scene scene;
  Rig r = MakeRig(scene, c);
  EXPECT_TRUE(r.animator->IsInState("Act"));
  r.animator->SetBool("p", true);
  // State, time and parameter are all moved off their defaults, so Rebind has something to restore
  // in each. No Advance runs in between, so the return to Act cannot come from the Idle -> Act
  // transition that p would allow.
  r.animator->Play("Idle", 0.3f);
  r.animator->Rebind();
  EXPECT_TRUE(r.animator->IsInState("Act"));
  EXPECT_FALSE(r.animator->GetBool("p"));
  EXPECT_FLOAT_EQ(r.animator->CurrentNormalizedTime(), 0);
}

}  // namespace
