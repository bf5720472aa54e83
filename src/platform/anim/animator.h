#pragma once
// Plays a controller on a scene object: parameters steer transitions
// between states, each state plays a clip, clip events call handlers by
// name on this object (SendMessage), clip channels move child transforms,
// and IK goals aim a head and hands. The AnimationSystem advances every
// animator once per frame, after the timed calls; nothing moves in between.
//
// Within one advance, time is cut at exit times, so a long frame plays
// through a chain of states and fires every event it passes, once, in
// order. Once a state is left, its events stop, even mid-frame. A state
// just entered plays on before its own transitions are tried.
//
// Handlers:
//   "<event name>"   argument: the event's string, float or int, if any
//   "OnAnimatorIK"   argument: int layer (always 0), after the pose and
//                    before the IK goals are applied; set goals there
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/controller.h"
#include "platform/anim/ik.h"
#include "platform/anim/parameters.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform::anim {

class Animator : public Component {
 public:
  // Template fields: "parameters", "clips", "states", "transitions",
  // "defaultState", "speed", "applyRootMotion", "ik.head", "ik.leftHand",
  // "ik.rightHand", "ik.headAxis", "ik.handAxis". After changing
  // `controller` in code, call Rebind (or use SetController).
  Controller controller;
  float speed = 1;  // multiplies every state's speed; 0 (or less) pauses
  // Recorded for callers that switch it; clips here carry no root motion.
  bool applyRootMotion = false;
  IKRig ik;

  // Starts over: parameters at their defaults, the default state at time 0.
  void SetController(Controller c);
  void Rebind();

  // Parameters. An unknown name or a value of the wrong kind is logged
  // once per name and ignored; getters then return false / 0.
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name);  // also reads a trigger
  float GetFloat(std::string_view name);
  int GetInteger(std::string_view name);
  bool HasParameter(std::string_view name);

  // Enters the state at once (no crossfade) at this normalized time;
  // events at exactly that time fire with the next advance. False when
  // there is no such state.
  bool Play(std::string_view state, float normalizedTime = 0);

  std::string CurrentStateName();
  bool IsInState(std::string_view state);
  // Time in the current state in passes of its clip: 2.5 is halfway
  // through the third loop; a clip that does not loop keeps counting past 1.
  float CurrentNormalizedTime();
  float CurrentStateLength();  // seconds of one pass
  // Between a transition with a duration and the end of its crossfade.
  bool IsInTransition() const { return previous_ >= 0; }
  // Weight of the current state against the one being left: 0 … 1.
  float TransitionWeight() const;

  // IK goals, kept until changed; weights are clamped to 0 … 1.
  void SetIKPosition(IKGoal goal, const glm::vec3& position);
  void SetIKRotation(IKGoal goal, const glm::quat& rotation);
  void SetIKPositionWeight(IKGoal goal, float weight);
  void SetIKRotationWeight(IKGoal goal, float weight);
  glm::vec3 GetIKPosition(IKGoal goal) const { return goals_[Index(goal)].position; }
  float GetIKPositionWeight(IKGoal goal) const { return goals_[Index(goal)].positionWeight; }
  float GetIKRotationWeight(IKGoal goal) const { return goals_[Index(goal)].rotationWeight; }
  void SetLookAtPosition(const glm::vec3& position) { lookAt_ = position; }
  void SetLookAtWeight(float weight);
  float GetLookAtWeight() const { return lookAtWeight_; }

  // One frame of animation, dt in scaled seconds (the system calls it).
  // Does nothing while paused (speed 0), disabled or inactive.
  void Advance(float dt);

  void Awake() override;

 private:
  struct State {
    int clip = -1;  // index into controller.clips
    float length = 1;
    bool loop = false;
    float speed = 1;
  };
  struct Cond {
    int parameter;
    ConditionMode mode;
    double threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Cond> conditions;
    bool hasExitTime;
    double exitTime;
    float duration;
    bool canTransitionToSelf;
  };
  struct Binding {
    std::string path;
    Handle<Transform> transform;
  };
  struct IKTouch {
    Handle<Transform> bone;
    glm::quat before;
    glm::quat written;
  };

  static int Index(IKGoal goal) { return goal == IKGoal::LeftHand ? 0 : 1; }
  void EnsureBuilt();
  void Build();
  int FindState(std::string_view name) const;
  void Enter(int state, double normalizedTime, float fade);
  bool Allowed(const Transition& t) const;
  bool TakeTransition();
  bool NextExitTime(double& at) const;
  // False when a handler destroyed, disabled or moved this animator on.
  bool FireEvents(double from, double to, bool includeFrom);
  void ApplyPose();
  void ApplyIK();
  void RestoreIK();
  Transform* Bind(const std::string& path);
  int Parameter(std::string_view name, ParamType type, bool forSetting);
  void WarnOnce(const std::string& key, const std::string& text);

  bool built_ = false;
  ParameterSet params_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int current_ = -1;
  double time_ = 0;        // seconds of clip played since the state was entered
  bool atEntry_ = false;   // the next advance includes the entry instant
  uint64_t entries_ = 0;   // counts state entries, so a handler's Play is noticed
  int previous_ = -1;      // state being crossfaded from
  double previousTime_ = 0;
  double fadeElapsed_ = 0;
  double fadeDuration_ = 0;
  std::vector<Binding> bindings_;
  std::vector<IKTouch> ikTouched_;
  IKGoalState goals_[kIKGoalCount];
  glm::vec3 lookAt_{0};
  float lookAtWeight_ = 0;
  std::vector<std::string> warned_;
};

}  // namespace platform::anim
