#pragma once
// What an animator plays, as a template writes it: parameters, clips,
// states that play clips, and transitions between states.
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/clip.h"

namespace platform::anim {

// A trigger is a bool that the transition using it clears.
enum class ParamType { Float, Int, Bool, Trigger };

struct ParameterDef {
  std::string name;
  ParamType type = ParamType::Bool;
  double defaultValue = 0;  // false / true are 0 / 1
};

// Bool and trigger parameters use IsTrue / IsFalse; the comparisons read
// any parameter as a number.
enum class ConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };

struct Condition {
  std::string parameter;
  ConditionMode mode = ConditionMode::IsTrue;
  double threshold = 0;
};

// Name of the pseudo-state a transition may leave from: any state at all.
inline constexpr const char* kAnyState = "Any";

struct TransitionDef {
  std::string from;  // a state name, or kAnyState
  std::string to;
  std::vector<Condition> conditions;  // all must hold
  // Not before the state has played this far (normalized time, 1 = one
  // pass of its clip); the transition is taken the moment it gets there.
  std::optional<float> exitTime;
  float duration = 0;  // seconds of crossfade from the state being left
  // An Any transition does not re-enter the state it leads to unless this
  // is set (otherwise a held bool would restart it every frame).
  bool canTransitionToSelf = false;
};

struct StateDef {
  std::string name;
  std::string clip;  // empty: nothing to play, one second long
  float speed = 1;
  std::optional<bool> loop;  // unset: the clip's own flag
};

struct Controller {
  std::vector<ParameterDef> parameters;
  std::vector<Clip> clips;
  std::vector<StateDef> states;
  std::vector<TransitionDef> transitions;  // Any transitions are tried first, then in written order
  std::string defaultState;                // empty: the first state
};

}  // namespace platform::anim
