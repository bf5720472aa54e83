// A controller written in a template, as the game's models carry them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/anim/anim_test_util.h"
#include "platform/log/log.h"
#include "platform/templates/template.h"

namespace {

using namespace platform;
using namespace platform::anim_test;

// Runs an animator whose whole controller comes from JSON: the text is parsed into a template,
// instantiated into a scene, and its states, events and channels are then played. The good
// template is driven by scene frames through a registered AnimationSystem, while the faulty ones
// are advanced by hand. Both tests watch the log from before parsing, since a faulty record shows
// up as a warning and not as a failed parse or a null object.
constexpr float kFrame = 1.0f / 60.0f;

// Keys are written both as [time, value] pairs and as objects, so one channel covers the two
// spellings. An event's argument kind follows from the field it carries: "float", "string" or
// neither. Looping can be set on the clip or on the state, and the Any transition comes first in
// the list.
const char* kHero = R"({
  "name": "Hero",
  "components": [
    { "type": "Animator",
      "speed": 1,
      "defaultState": "Idle",
      "parameters": [
        { "name": "paramToolAxe", "type": "bool" },
        { "name": "paramVelZ", "type": "float", "default": 0.25 },
        { "name": "paramStage", "type": "int", "default": 2 },
        { "name": "paramMeleeAttack", "type": "trigger" }
      ],
      "clips": [
        { "name": "Idle", "length": 2, "loop": true },
        { "name": "Swing", "length": 0.8, "loop": true,
          "events": [ { "time": 0, "name": "Start" },
                      { "time": 0.4, "name": "Amount", "float": 1.5 },
                      { "time": 0.8, "name": "End" } ],
          "channels": [ { "path": "Model/ArmR", "property": "rotation",
                          "keys": [ [0, [0, 0, 0]], { "time": 0.4, "value": [90, 0, 0] }, [0.8, [0, 0, 0]] ] } ] },
        { "name": "Attack", "length": 0.5,
          "events": [ { "time": 0.25, "name": "Say", "string": "bonk" } ] }
      ],
      "states": [
        { "name": "Idle", "clip": "Idle" },
        { "name": "Swing", "clip": "Swing", "speed": 2 },
        { "name": "Attack", "clip": "Attack", "loop": false }
      ],
      "transitions": [
        { "from": "Any", "to": "Attack",
          "conditions": [ { "parameter": "paramMeleeAttack", "mode": "trigger" } ] },
        { "from": "Idle", "to": "Swing", "duration": 0.1,
          "conditions": [ { "parameter": "paramToolAxe", "mode": "true" } ] },
        { "from": "Swing", "to": "Idle",
          "conditions": [ { "parameter": "paramToolAxe", "mode": "false" } ] },
        { "from": "Attack", "to": "Idle", "exitTime": 1 }
      ],
      "ik": { "head": "Model/Head", "headAxis": [0, 0, 1] } },
    { "type": "AnimEventProbe" }
  ],
  "children": [
    { "name": "Model", "children": [
      { "name": "ArmR", "position": [0.3, 1.2, 0] },
      { "name": "Head", "position": [0, 1.6, 0] } ] }
  ]
})";

TEST(AnimTemplate, AControllerFromATemplatePlaysItsStatesEventsAndChannels) {
  Scene scene;
  anim::AnimationSystem system;
  // The scene's frames reach the animator through this system, so it is added before anything is
  // instantiated or played.
  scene.AddSystem(&system);
  log::Capture capture;
  auto t = templates::Parse(kHero, "Test/Hero");
  ASSERT_TRUE(t);
  Object* hero = templates::Instantiate(scene, t);
  ASSERT_NE(hero, nullptr);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
  auto* animator = hero->GetComponent<Animator>();
  auto* probe = hero->GetComponent<EventProbe>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(probe, nullptr);
  Transform* arm = hero->GetTransform().Find("Model/ArmR");

  // The default state is current as soon as the object exists, before the first frame.
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("paramVelZ"), 0.25f);
  EXPECT_EQ(animator->GetInteger("paramStage"), 2);

  // Axe on: into the swing (state speed 2, so one 0.8 s pass takes 0.4 s).
  animator->SetBool("paramToolAxe", true);
  // The transition is taken at the start of this frame, and the frame's full time is then played
  // in Swing. That is why 15 frames, not 14, count towards the clip time below.
  scene.Frame(kFrame);
  EXPECT_EQ(animator->CurrentStateName(), "Swing");
  EXPECT_TRUE(animator->IsInTransition());
  // 15 frames at double speed: 0.5 s into the clip, past the hit at 0.4,
  // the arm on its way down from 90 degrees.
  for (int i = 0; i < 14; ++i) scene.Frame(kFrame);
  // Clip time is 15 / 60 * 2 = 0.5 s, so the events at 0 and 0.4 have passed and "End" at 0.8 has
  // not. The probe writes a float argument with six decimals.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Start", "Amount:1.500000"}));
  // The 0.1 s crossfade is long over, so the arm's angle below comes from Swing alone.
  EXPECT_FALSE(animator->IsInTransition());
  // The arm falls from 90 to 0 degrees between 0.4 and 0.8 s; at 0.5 s a quarter of that is done,
  // leaving 67.5.
  EXPECT_NEAR(glm::degrees(glm::angle(arm->LocalRotation())), 67.5, 0.01);

  // The trigger interrupts from any state; the attack runs once, then idles.
  probe->calls.clear();
  animator->SetTrigger("paramMeleeAttack");
  // With the axe still on, Idle would go straight back to Swing after the attack, and both the
  // state and the list of events would differ.
  animator->SetBool("paramToolAxe", false);
  // Forty frames are about 0.67 s, enough for the 0.5 s attack to reach its exit time of 1. "End"
  // never appears, because Swing is left before 0.8 s.
  for (int i = 0; i < 40; ++i) scene.Frame(kFrame);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Say:bonk"});
  EXPECT_EQ(animator->CurrentStateName(), "Idle");

  // The head named in the template follows the look-at goal.
  animator->SetLookAtPosition(hero->GetTransform().Find("Model/Head")->Position() + glm::vec3(5, 0, 0));
  animator->SetLookAtWeight(1);
  scene.Frame(kFrame);
  // Both vectors have unit length, so a dot product of 1 means that the head faces +x exactly.
  EXPECT_NEAR(glm::dot(hero->GetTransform().Find("Model/Head")->Forward(), glm::vec3(1, 0, 0)), 1, 1e-4);
}

TEST(AnimTemplate, BadControllerRecordsAreReportedNotPlayed) {
  struct Case {
    // Members of the Animator record, without braces. The early cases break a single record: a
    // missing "to", an unknown mode or type, two arguments on one event, a channel without a path
    // or property, a key with two numbers. The later ones are well formed but name a clip, state
    // or parameter that does not exist.
    const char* fields;
    const char* warning;
  } cases[] = {
      {R"("transitions": [ { "from": "Idle" } ])", "bad value for Animator.transitions"},
      {R"("transitions": [ { "from": "Idle", "to": "Idle",
            "conditions": [ { "parameter": "p", "mode": "maybe" } ] } ])",
       "bad value for Animator.transitions"},
      {R"("parameters": [ { "name": "p", "type": "colour" } ])", "bad value for Animator.parameters"},
      {R"("clips": [ { "name": "C", "events": [ { "name": "E", "string": "a", "int": 1 } ] } ])",
       "bad value for Animator.clips"},
      {R"("clips": [ { "name": "C", "channels": [ { "path": "A", "keys": [ [0, [1, 2, 3]] ] } ] } ])",
       "bad value for Animator.clips"},
      {R"("clips": [ { "name": "C", "channels": [ { "property": "rotation", "keys": [ [0, [1, 2]] ] } ] } ])",
       "bad value for Animator.clips"},
      {R"("states": [ { "clip": "C" } ])", "bad value for Animator.states"},
      {R"("states": [ { "name": "Idle", "clip": "Nowhere" } ])", "state Idle plays a missing clip Nowhere"},
      {R"("states": [ { "name": "Idle" } ], "transitions": [ { "from": "Idle", "to": "Gone" } ])",
       "transition Idle -> Gone names a missing state"},
      {R"("states": [ { "name": "Idle" } ],
          "transitions": [ { "from": "Any", "to": "Idle", "conditions": [ { "parameter": "ghost" } ] } ])",
       "tests a missing parameter ghost"},
      {R"("states": [ { "name": "Idle" } ], "defaultState": "Sleep")", "default state Sleep is missing"},
  };
  for (const auto& c : cases) {
    // The fragment follows a comma, so it must not be empty or end with a comma of its own;
    // otherwise the JSON itself would be malformed and the parse would fail first.
    const std::string json = std::string(R"({ "name": "Bad", "components": [ { "type": "Animator", )") + c.fields +
                             " } ] }";
    Scene scene;
    // A new capture per case keeps one case's warning from satisfying the next.
    log::Capture capture;
    auto t = templates::Parse(json, "Test/Bad");
    ASSERT_TRUE(t) << c.fields;
    Object* o = templates::Instantiate(scene, t);
    ASSERT_NE(o, nullptr) << c.fields;
    EXPECT_TRUE(capture.Contains(c.warning)) << c.fields;
    o->GetComponent<Animator>()->Advance(kFrame);  // and nothing breaks when it plays
  }
}

}  // namespace
