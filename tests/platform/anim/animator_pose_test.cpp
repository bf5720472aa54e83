// What an animator moves: clip channels on child transforms, crossfades
// between them, and IK goals on the head and hands.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/anim_test_util.h"
#include "platform/log/log.h"

namespace {

using namespace platform;
using namespace platform::anim_test;

// Poses a small actor with an animator and checks where its arm, head and root end up. MakeBody
// builds the hierarchy and hands the controller to the animator; the tests then call Advance
// directly with chosen times, so no scene frame runs. Channels write the pose first and IK then
// turns bones from that result, both within one Advance, so goals and weights must be set before
// the call or during its IK pass. Angles are compared through DegreesBetween, which measures
// rotations and directions differently.
constexpr float kFrame = 1.0f / 60.0f;

// A quaternion's dot product gives the cosine of half the angle, hence the doubling: for 90
// degrees the dot is about 0.707, acos gives 45, and twice that is 90. The absolute value makes q
// and -q, which are the same rotation, count as zero apart. Rounding can push the dot just above
// 1, where acos would return NaN.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return glm::degrees(2 * std::acos(std::min(1.0f, d)));
}

// Between directions the dot is the cosine of the whole angle, so nothing is doubled and the sign
// matters: opposite vectors are 180 degrees apart. The clamp covers rounding past either end.
// Neither vector may have zero length, since it could not be normalized.
float DegreesBetween(const glm::vec3& a, const glm::vec3& b) {
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

Channel MakeChannel(std::string path, ChannelProperty property, std::vector<Key> keys) {
  Channel c;
  c.path = std::move(path);
  c.property = property;
  c.keys = std::move(keys);
  return c;
}

// Actor / Model / { ArmR at the right shoulder, Head }.
struct Body {
  Rig rig;
  // Both point into objects created in the scene, so a Body is usable only while that scene lives.
  Transform* arm = nullptr;
  Transform* head = nullptr;
};

Body MakeBody(Scene& scene, Controller c) {
  Body b;
  Object& actor = scene.CreateObject("Actor");
  Object& model = scene.CreateObject("Model", &actor.GetTransform());
  Object& arm = scene.CreateObject("ArmR", &model.GetTransform());
  Object& head = scene.CreateObject("Head", &model.GetTransform());
  // These offsets fix the numbers used by the IK tests. A look-at target at height 1.6 is level
  // with the head, so the turn is purely sideways; a hand goal at x 0.3 and y 1.2 lies exactly
  // along +z from the shoulder.
  arm.GetTransform().SetLocalPosition({0.3f, 1.2f, 0});
  head.GetTransform().SetLocalPosition({0, 1.6f, 0});
  b.arm = &arm.GetTransform();
  b.head = &head.GetTransform();
  b.rig.object = &actor;
  b.rig.animator = actor.AddComponent<Animator>();
  b.rig.probe = actor.AddComponent<EventProbe>();
  // Bone paths start below the animator's object, as channel paths do, so "Actor" is not part of
  // them.
  b.rig.animator->ik.head = "Model/Head";
  b.rig.animator->ik.rightHand = "Model/ArmR";
  b.rig.animator->SetController(std::move(c));
  return b;
}

// The clip lasts one second, so seconds advanced equal the fraction of the clip played. An empty
// channel list is valid and leaves the bones at rest, which the IK tests use as their starting
// pose.
Controller OneClip(std::vector<Channel> channels, bool loop = true) {
  Controller c;
  c.clips = {MakeClip("Swing", 1, loop)};
  c.clips[0].channels = std::move(channels);
  c.states = {MakeState("Swing", "Swing")};
  return c;
}

TEST(AnimChannels, ChannelsDriveChildTransformsByPath) {
  Scene scene;
  Body b = MakeBody(scene, OneClip({
                               MakeChannel("Model/ArmR", ChannelProperty::Rotation, {{0, {0, 0, 0}}, {1, {90, 0, 0}}}),
                               MakeChannel("Model/Head", ChannelProperty::Position, {{0, {0, 1, 0}}, {1, {0, 3, 0}}}),
                               MakeChannel("Model/Head", ChannelProperty::Scale, {{0, {1, 1, 1}}, {1, {3, 3, 3}}}),
                               MakeChannel("", ChannelProperty::Position, {{0, {0, 0, 0}}, {1, {4, 0, 0}}}),
                           }));
  // A quarter of the way through, each channel has covered a quarter of its range: 90 * 0.25 =
  // 22.5 degrees, 1 + 2 * 0.25 = 1.5 for the head's height and scale, and 4 * 0.25 = 1 for the
  // root.
  b.rig.animator->Advance(0.25f);
  EXPECT_NEAR(DegreesBetween(b.arm->LocalRotation(), EulerToQuat({22.5f, 0, 0})), 0, 0.01);
  EXPECT_NEAR(b.head->LocalPosition().y, 1.5f, 1e-5);
  EXPECT_NEAR(b.head->LocalScale().x, 1.5f, 1e-5);
  EXPECT_NEAR(b.rig.object->GetTransform().Position().x, 1.0f, 1e-5);  // "" is the animator's own object

  // A loop samples its own time again: 1.25 s looks like 0.25 s.
  b.rig.animator->Advance(1.0f);
  EXPECT_NEAR(DegreesBetween(b.arm->LocalRotation(), EulerToQuat({22.5f, 0, 0})), 0, 0.01);
}

TEST(AnimChannels, RotationKeysMayTurnMoreThanHalfACircle) {
  Scene scene;
  // Key values are Euler degrees and are interpolated as such before becoming a quaternion: 270 *
  // 0.5 = 135. Blending the two end quaternions would take the short way round and give -45
  // instead.
  Body b = MakeBody(scene, OneClip({MakeChannel("Model/ArmR", ChannelProperty::Rotation,
                                                {{0, {0, 0, 0}}, {1, {0, 270, 0}}})}));
  b.rig.animator->Advance(0.5f);  // 135 degrees the long way, not 45 back
  EXPECT_NEAR(DegreesBetween(b.arm->LocalRotation(), EulerToQuat({0, 135, 0})), 0, 0.01);
}

TEST(AnimChannels, AMissingPathIsLoggedOnceAndTheRestStillPlays) {
  Scene scene;
  // Capturing starts before the controller is set, so the count covers setup as well as the three
  // frames that follow.
  log::Capture capture;
  Body b = MakeBody(scene, OneClip({
                               MakeChannel("Model/Tail", ChannelProperty::Rotation, {{0, {0, 0, 0}}, {1, {90, 0, 0}}}),
                               MakeChannel("Model/Head", ChannelProperty::Position, {{0, {0, 0, 0}}, {1, {0, 2, 0}}}),
                           }));
  for (int i = 0; i < 3; ++i) b.rig.animator->Advance(0.25f);
  EXPECT_EQ(capture.Count("nothing at Model/Tail to animate"), 1u);
  // Three steps of 0.25 s reach 0.75 s, and 2 * 0.75 = 1.5.
  EXPECT_NEAR(b.head->LocalPosition().y, 1.5f, 1e-5);
}

TEST(AnimChannels, ACrossfadeBlendsWhatBothStatesDrive) {
  Controller c;
  c.parameters = {Param("swing", ParamType::Bool)};
  c.clips = {MakeClip("Rest", 1, true), MakeClip("Raise", 1, true)};
  // One key per channel holds a constant angle, so any change in the arm comes from the blend
  // weight and not from clip time.
  c.clips[0].channels = {MakeChannel("Model/ArmR", ChannelProperty::Rotation, {{0, {0, 0, 0}}})};
  c.clips[1].channels = {MakeChannel("Model/ArmR", ChannelProperty::Rotation, {{0, {90, 0, 0}}})};
  c.states = {MakeState("Rest", "Rest"), MakeState("Raise", "Raise")};
  c.transitions = {MakeTransition("Rest", "Raise", {When("swing", ConditionMode::IsTrue)})};
  c.transitions[0].duration = 1;
  Scene scene;
  Body b = MakeBody(scene, c);
  b.rig.animator->SetBool("swing", true);
  // The frame that takes the transition still shows the old pose at weight 0. The one-second fade
  // counts from the next Advance, giving 45 degrees at half weight and 90 at full.
  b.rig.animator->Advance(kFrame);
  EXPECT_NEAR(DegreesBetween(b.arm->LocalRotation(), glm::quat(1, 0, 0, 0)), 0, 0.01);
  b.rig.animator->Advance(0.5f);
  EXPECT_NEAR(DegreesBetween(b.arm->LocalRotation(), glm::quat(1, 0, 0, 0)), 45, 0.01);
  b.rig.animator->Advance(0.5f);
  EXPECT_NEAR(DegreesBetween(b.arm->LocalRotation(), glm::quat(1, 0, 0, 0)), 90, 0.01);
}

TEST(AnimIK, LookAtTurnsTheHeadTowardTheTargetByItsWeight) {
  // The head looks along +z; the target is due +x of it.
  struct Case {
    // The turn is proportional to the weight, and a weight above 1 acts as 1: 2 still gives 90
    // degrees, not an overshoot to 180.
    float weight, expected;  // degrees turned
  } cases[] = {{0, 0}, {0.5f, 45}, {1, 90}, {2, 90}};
  for (const auto& c : cases) {
    Scene scene;
    Body b = MakeBody(scene, OneClip({}));
    b.rig.animator->SetLookAtPosition({10, 1.6f, 0});
    b.rig.animator->SetLookAtWeight(c.weight);
    b.rig.animator->Advance(kFrame);
    EXPECT_NEAR(DegreesBetween(b.head->Forward(), {0, 0, 1}), c.expected, 0.05) << "weight " << c.weight;
  }
}

TEST(AnimIK, EachFrameSolvesFromTheAnimatedPoseWithoutPilingUp) {
  Scene scene;
  Body b = MakeBody(scene, OneClip({}));
  b.rig.animator->SetLookAtPosition({10, 1.6f, 0});
  b.rig.animator->SetLookAtWeight(0.5f);
  // If each solve started from the previous result, half of the remaining angle would be closed
  // per frame and five frames would reach about 87 degrees. Staying at 45 shows that the bone is
  // put back before each solve, even though no channel drives it.
  for (int i = 0; i < 5; ++i) b.rig.animator->Advance(kFrame);
  EXPECT_NEAR(DegreesBetween(b.head->Forward(), {0, 0, 1}), 45, 0.05);
  b.rig.animator->SetLookAtWeight(0);
  b.rig.animator->Advance(kFrame);
  EXPECT_NEAR(DegreesBetween(b.head->Forward(), {0, 0, 1}), 0, 0.05);  // released
}

TEST(AnimIK, HandGoalsAimAndTurnTheHandBone) {
  // A turn about y leaves the arm's hanging direction, -y, where it is. That is why the "turn"
  // case still expects 90 degrees to the target while its rotation matches the goal.
  const glm::quat goal = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  struct Case {
    const char* label;
    float positionWeight, rotationWeight;
  } cases[] = {{"no weight", 0, 0}, {"reach", 1, 0}, {"half reach", 0.5f, 0}, {"turn", 0, 1}};
  for (const auto& c : cases) {
    Scene scene;
    Body b = MakeBody(scene, OneClip({}));
    Animator& a = *b.rig.animator;
    a.SetIKPosition(IKGoal::RightHand, {0.3f, 1.2f, 5});  // straight ahead of the shoulder
    a.SetIKRotation(IKGoal::RightHand, goal);
    a.SetIKPositionWeight(IKGoal::RightHand, c.positionWeight);
    a.SetIKRotationWeight(IKGoal::RightHand, c.rotationWeight);
    a.Advance(kFrame);
    const glm::vec3 along = b.arm->Rotation() * glm::vec3(0, -1, 0);  // the way the arm hangs
    const float toTarget = DegreesBetween(along, {0, 0, 1});
    // The hanging arm starts at 90 degrees from +z, so a position weight of 0.5 leaves 45 and a
    // weight of 1 leaves 0.
    EXPECT_NEAR(toTarget, 90 - 90 * c.positionWeight, 0.05) << c.label;
    if (c.positionWeight == 0) {  // reaching turns the arm as well
      EXPECT_NEAR(DegreesBetween(b.arm->Rotation(), goal), c.rotationWeight > 0 ? 0 : 30, 0.05) << c.label;
    }
  }
}

TEST(AnimIK, GoalsSetInTheIKPassApplyInThatFrame) {
  Scene scene;
  Body b = MakeBody(scene, OneClip({}));
  // These values are not given to the animator here; the probe passes them on from its IK
  // callback, in the middle of Advance. The head must already face +x when that same call returns.
  b.rig.probe->ikLookAt = {10, 1.6f, 0};
  b.rig.probe->ikLookWeight = 1;
  b.rig.animator->Advance(kFrame);
  EXPECT_EQ(b.rig.probe->ikPasses, 1);
  EXPECT_NEAR(DegreesBetween(b.head->Forward(), {1, 0, 0}), 0, 0.05);
  b.rig.animator->speed = 0;  // paused: no pass at all
  b.rig.animator->Advance(kFrame);
  EXPECT_EQ(b.rig.probe->ikPasses, 1);
}

TEST(AnimIK, IKWorksOnTopOfAnAnimatedBone) {
  // The swing raises the arm; the reach then aims it at the goal anyway.
  Scene scene;
  Body b = MakeBody(scene, OneClip({MakeChannel("Model/ArmR", ChannelProperty::Rotation,
                                                {{0, {0, 0, 0}}, {1, {0, 0, 90}}})}));
  b.rig.animator->SetIKPosition(IKGoal::RightHand, {0.3f, 1.2f, 5});
  b.rig.animator->SetIKPositionWeight(IKGoal::RightHand, 1);
  // Twenty frames last a third of a second, in which the channel alone would swing the arm to 30
  // degrees about z. The reach has to cancel a different starting pose in each frame.
  for (int i = 0; i < 20; ++i) {
    b.rig.animator->Advance(kFrame);
    ASSERT_NEAR(DegreesBetween(b.arm->Rotation() * glm::vec3(0, -1, 0), {0, 0, 1}), 0, 0.05) << "frame " << i;
  }
  b.rig.animator->SetIKPositionWeight(IKGoal::RightHand, 0);
  b.rig.animator->Advance(0.5f - 20 * kFrame);  // to 0.5 s: the channel alone, 45 degrees about z
  EXPECT_NEAR(DegreesBetween(b.arm->LocalRotation(), EulerToQuat({0, 0, 45})), 0, 0.01);
}

}  // namespace
