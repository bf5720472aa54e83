#pragma once
// Helpers shared by the animation tests: a component that records the
// events it is called with, and short ways to write controllers in code.
#include <string>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"

namespace platform::anim_test {

using namespace platform::anim;

// Records every handler call, with its argument, as "Name" or "Name:arg".
class EventProbe : public Component {
 public:
  std::vector<std::string> calls;
  // When set, calls (and Update / LateUpdate) also go here as
  // "<object>.<call>", to see the order across objects and frame phases.
  std::vector<std::string>* journal = nullptr;
  // Optional reactions, so tests can change the animator from a handler.
  std::string playOnHit;   // Play this state when "Hit" arrives
  bool destroyOnHit = false;
  bool disableOnHit = false;

  void Hit();
  void Started() { Record("Start"); }
  void End() { Record("End"); }
  void Say(const std::string& s) { Record("Say:" + s); }
  void Amount(float f) { Record("Amount:" + std::to_string(f)); }
  void Count(int i) { Record("Count:" + std::to_string(i)); }
  void OnAnimatorIK(int layer);
  void Update() override;
  void LateUpdate() override;
  void Record(const std::string& call);

  // Set inside the IK pass when set (weight > 0).
  float ikLookWeight = 0;
  glm::vec3 ikLookAt{0};
  int ikPasses = 0;
};

inline ClipEvent Ev(float time, std::string name) {
  ClipEvent e;
  e.time = time;
  e.name = std::move(name);
  return e;
}

inline Clip MakeClip(std::string name, float length, bool loop, std::vector<ClipEvent> events = {}) {
  Clip c;
  c.name = std::move(name);
  c.length = length;
  c.loop = loop;
  c.events = std::move(events);
  return c;
}

inline StateDef MakeState(std::string name, std::string clip, float speed = 1) {
  StateDef s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.speed = speed;
  return s;
}

inline TransitionDef MakeTransition(std::string from, std::string to, std::vector<Condition> conditions = {}) {
  TransitionDef t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  return t;
}

inline Condition When(std::string parameter, ConditionMode mode, double threshold = 0) {
  return Condition{std::move(parameter), mode, threshold};
}

inline ParameterDef Param(std::string name, ParamType type, double value = 0) {
  return ParameterDef{std::move(name), type, value};
}

// An object with an Animator playing `c`, and a probe beside it.
struct Rig {
  Object* object = nullptr;
  Animator* animator = nullptr;
  EventProbe* probe = nullptr;
};

inline Rig MakeRig(Scene& scene, Controller c, std::string name = "Actor") {
  Rig r;
  r.object = &scene.CreateObject(std::move(name));
  r.animator = r.object->AddComponent<Animator>();
  r.probe = r.object->AddComponent<EventProbe>();
  r.animator->SetController(std::move(c));
  return r;
}

}  // namespace platform::anim_test
