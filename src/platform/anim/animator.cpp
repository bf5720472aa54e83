/*
 * Turns a controller's definitions into index-based tables once, then steps through them each
 * frame. Build resolves state, clip and parameter names and starts the default state; the
 * name-based calls build first if nothing has yet. Advance undoes last frame's IK, cuts the
 * frame's time at exit times, takes transitions and fires events, then writes one pose and aims
 * the IK bones on top of it. Event handlers run in the middle of this and may play another state,
 * swap the controller or destroy the object, so the code rechecks a handle to itself and the entry
 * counter after calling them.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_fields.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace platform::anim {
namespace {

// A state reached this close to an exit time counts as there: time is
// cut at exit times, and the cut is not always exact in floating point.
constexpr double kExitSlack = 1e-9;
// Every step plays up to an exit time or takes one transition; a frame
// this long would be a chain of states no template has.
constexpr int kMaxStepsPerAdvance = 256;
// Normalized time divides by the state's length, so a state without a clip needs a positive one.
// With 1, an exit time of 0.5 is reached after half a second of play.
constexpr float kEmptyStateLength = 1;

}  // namespace

// The lambdas reach members nested in controller and ik, which a plain member pointer cannot name.
// Build derives its tables from the controller fields, whereas speed and the ik paths and axes are
// read directly during Advance.
PLATFORM_COMPONENT_AS(Animator, Animator, "Animator") {
  b.Field("parameters", [](Animator& a) -> auto& { return a.controller.parameters; });
  b.Field("clips", [](Animator& a) -> auto& { return a.controller.clips; });
  b.Field("states", [](Animator& a) -> auto& { return a.controller.states; });
  b.Field("transitions", [](Animator& a) -> auto& { return a.controller.transitions; });
  b.Field("defaultState", [](Animator& a) -> auto& { return a.controller.defaultState; });
  b.Field("speed", &Animator::speed);
  b.Field("applyRootMotion", &Animator::applyRootMotion);
  b.Field("ik.head", [](Animator& a) -> auto& { return a.ik.head; });
  b.Field("ik.leftHand", [](Animator& a) -> auto& { return a.ik.leftHand; });
  b.Field("ik.rightHand", [](Animator& a) -> auto& { return a.ik.rightHand; });
  b.Field("ik.headAxis", [](Animator& a) -> auto& { return a.ik.headAxis; });
  b.Field("ik.handAxis", [](Animator& a) -> auto& { return a.ik.handAxis; });
}

void Animator::Awake() { EnsureBuilt(); }

void Animator::SetController(Controller c) {
  controller = std::move(c);
  Rebind();
}

void Animator::Rebind() {
  built_ = false;
  EnsureBuilt();
}

void Animator::EnsureBuilt() {
  if (!built_) Build();
}

// The key identifies the problem, not the wording. Build does not clear warned_, so a Rebind stays
// quiet about faults already logged, and a parameter reported by a transition is not reported
// again by a setter, since both use "param:" plus the name.
void Animator::WarnOnce(const std::string& key, const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  log::Warning("Animator on " + GetObject().Name() + ": " + text);
}

void Animator::Build() {
  built_ = true;
  params_.Reset(controller.parameters);
  states_.clear();
  transitions_.clear();
  bindings_.clear();
  // The touched bones are held by their own handles, so this works although the bindings were just
  // cleared. IK goals and weights are left alone and survive a rebuild.
  RestoreIK();
  // With no states, current_ stays -1, which the getters and Advance test before indexing states_.
  current_ = previous_ = -1;
  time_ = previousTime_ = fadeElapsed_ = fadeDuration_ = 0;

  // Must run before the states are built, because they copy the clip length and Prepare may raise
  // it. It edits the controller's own clips, and event collection relies on the order it gives
  // them.
  for (auto& clip : controller.clips) clip.Prepare();
  for (const auto& def : controller.states) {
    State s;
    if (!def.clip.empty()) {
      auto it = std::find_if(controller.clips.begin(), controller.clips.end(),
                             [&](const Clip& c) { return c.name == def.clip; });
      if (it == controller.clips.end())
        WarnOnce("clip:" + def.clip, "state " + def.name + " plays a missing clip " + def.clip);
      else
        s.clip = static_cast<int>(it - controller.clips.begin());
    }
    const Clip* clip = s.clip >= 0 ? &controller.clips[s.clip] : nullptr;
    s.length = clip ? clip->length : kEmptyStateLength;
    // The state's own flag wins over the clip's. A state with neither does not loop.
    s.loop = def.loop.value_or(clip && clip->loop);
    s.speed = std::isfinite(def.speed) ? def.speed : 1;
    // A state whose clip is missing is still added, so an index into states_ is also the index
    // into controller.states. FindState and the name getters depend on that.
    states_.push_back(s);
  }
  for (const auto& def : controller.transitions) {
    Transition t{};
    // Here -1 can mean either Any or not found, so the next test looks at def.from again to tell
    // them apart. A state that is itself called "Any" cannot be named as a source.
    t.from = def.from == kAnyState ? -1 : FindState(def.from);
    t.to = FindState(def.to);
    if ((t.from < 0 && def.from != kAnyState) || t.to < 0) {
      WarnOnce("transition:" + def.from + ">" + def.to,
               "transition " + def.from + " -> " + def.to + " names a missing state");
      continue;
    }
    // One unknown parameter drops the whole transition. Dropping just the condition would let the
    // transition fire more easily than it was written to.
    bool ok = true;
    for (const auto& c : def.conditions) {
      const int p = params_.Find(c.parameter);
      if (p < 0) {
        WarnOnce("param:" + c.parameter, "transition " + def.from + " -> " + def.to +
                                             " tests a missing parameter " + c.parameter);
        ok = false;
        break;
      }
      t.conditions.push_back({p, c.mode, c.threshold});
    }
    if (!ok) continue;  // it could never be taken
    t.hasExitTime = def.exitTime.has_value() && std::isfinite(*def.exitTime);
    t.exitTime = t.hasExitTime ? *def.exitTime : 0;
    t.duration = std::isfinite(def.duration) ? std::max(0.0f, def.duration) : 0;
    t.canTransitionToSelf = def.canTransitionToSelf;
    transitions_.push_back(std::move(t));
  }
  // Any transitions are tried first, each group in written order.
  std::stable_partition(transitions_.begin(), transitions_.end(), [](const Transition& t) { return t.from < 0; });

  if (states_.empty()) return;
  // An empty name picks the first state silently; an unknown one is logged and falls back to the
  // first state too.
  int start = controller.defaultState.empty() ? 0 : FindState(controller.defaultState);
  if (start < 0) {
    WarnOnce("default:" + controller.defaultState, "default state " + controller.defaultState + " is missing");
    start = 0;
  }
  Enter(start, 0, 0);
}

int Animator::FindState(std::string_view name) const {
  // Checks both sizes because controller is public and may have grown since the last Build. When
  // names repeat, the first state wins. Build must fill states_ before it resolves transitions
  // through this.
  for (size_t i = 0; i < controller.states.size() && i < states_.size(); ++i)
    if (controller.states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Enter(int state, double normalizedTime, float fade) {
  // Only one outgoing state is kept: a transition taken during a crossfade drops the older state
  // and fades from the current one. Entering without a fade, as Play does, also ends any crossfade
  // under way.
  if (fade > 0 && current_ >= 0) {
    previous_ = current_;
    previousTime_ = time_;
    fadeElapsed_ = 0;
    fadeDuration_ = fade;
  } else {
    previous_ = -1;
  }
  current_ = state;
  // Converts passes to seconds: 2.5 in a state 0.8 seconds long starts at 2.0. Negative times
  // start at 0, and so do infinities and NaN.
  time_ = std::isfinite(normalizedTime) ? std::max(0.0, normalizedTime) * states_[state].length : 0;
  atEntry_ = true;
  // Counts re-entry of the same state as well, which comparing current_ before and after a handler
  // would miss.
  ++entries_;
}

// ---- parameters ----

int Animator::Parameter(std::string_view name, ParamType type, bool forSetting) {
  // Yields the parameter's index, or -1 after logging. Kinds must match exactly apart from the
  // trigger case below: asking for a float from an int parameter is refused, not converted.
  EnsureBuilt();
  const int p = params_.Find(name);
  if (p < 0) {
    WarnOnce("param:" + std::string(name), "no parameter " + std::string(name));
    return -1;
  }
  const ParamType have = params_.Type(p);
  // Reading a trigger as a bool is fine; writing one as a bool is not.
  const bool fits = have == type || (!forSetting && type == ParamType::Bool && have == ParamType::Trigger);
  if (!fits) {
    WarnOnce("type:" + std::string(name), "parameter " + std::string(name) + " is of another kind");
    return -1;
  }
  return p;
}

void Animator::SetBool(std::string_view name, bool value) {
  params_.Set(Parameter(name, ParamType::Bool, true), ParamType::Bool, value ? 1 : 0);
}
void Animator::SetFloat(std::string_view name, float value) {
  params_.Set(Parameter(name, ParamType::Float, true), ParamType::Float, value);
}
void Animator::SetInteger(std::string_view name, int value) {
  params_.Set(Parameter(name, ParamType::Int, true), ParamType::Int, value);
}
void Animator::SetTrigger(std::string_view name) {
  // The trigger stays raised across frames until a transition that tests it is taken, or until
  // ResetTrigger or a rebuild lowers it.
  params_.Set(Parameter(name, ParamType::Trigger, true), ParamType::Trigger, 1);
}
void Animator::ResetTrigger(std::string_view name) {
  params_.Set(Parameter(name, ParamType::Trigger, true), ParamType::Trigger, 0);
}
bool Animator::GetBool(std::string_view name) { return params_.Value(Parameter(name, ParamType::Bool, false)) != 0; }
float Animator::GetFloat(std::string_view name) {
  return static_cast<float>(params_.Value(Parameter(name, ParamType::Float, false)));
}
int Animator::GetInteger(std::string_view name) {
  return static_cast<int>(params_.Value(Parameter(name, ParamType::Int, false)));
}
bool Animator::HasParameter(std::string_view name) {
  EnsureBuilt();
  return params_.Find(name) >= 0;
}

// ---- states ----

bool Animator::Play(std::string_view state, float normalizedTime) {
  EnsureBuilt();
  const int s = FindState(state);
  if (s < 0) {
    WarnOnce("state:" + std::string(state), "no state " + std::string(state) + " to play");
    return false;
  }
  Enter(s, normalizedTime, 0);
  return true;
}

std::string Animator::CurrentStateName() {
  EnsureBuilt();
  return current_ >= 0 ? controller.states[current_].name : std::string();
}

bool Animator::IsInState(std::string_view state) {
  EnsureBuilt();
  return current_ >= 0 && controller.states[current_].name == state;
}

float Animator::CurrentNormalizedTime() {
  EnsureBuilt();
  // The division is sound because Prepare and kEmptyStateLength keep lengths above zero. At 2.0
  // seconds in a state of 0.8 this gives 2.5.
  return current_ >= 0 ? static_cast<float>(time_ / states_[current_].length) : 0;
}

float Animator::CurrentStateLength() {
  EnsureBuilt();
  return current_ >= 0 ? states_[current_].length : 0;
}

float Animator::TransitionWeight() const {
  // No crossfade means the current state counts in full. Otherwise the weight rises linearly:
  // 0.025 seconds into a fade of 0.1 gives 0.25.
  if (previous_ < 0 || fadeDuration_ <= 0) return 1;
  return static_cast<float>(std::min(1.0, fadeElapsed_ / fadeDuration_));
}

bool Animator::Allowed(const Transition& t) const {
  // Tests everything except the exit time, which TakeTransition and NextExitTime each compare in
  // their own way. A transition with no conditions passes once its source fits.
  if (t.from >= 0 && t.from != current_) return false;
  if (t.from < 0 && t.to == current_ && !t.canTransitionToSelf) return false;
  for (const Cond& c : t.conditions)
    if (!params_.Holds(c.parameter, c.mode, c.threshold)) return false;
  return true;
}

bool Animator::TakeTransition() {
  // Normalized time keeps growing over loops, so an exit time of 0.9 also counts as reached at
  // 1.2. If the conditions come true only then, the transition is taken at once, not at 0.9 of the
  // next pass.
  const double now = time_ / states_[current_].length;
  for (const Transition& t : transitions_) {
    if (!Allowed(t) || (t.hasExitTime && now < t.exitTime - kExitSlack)) continue;
    // Only the transition actually taken uses up its triggers; those that failed a condition or
    // still wait for their exit time leave them raised.
    for (const Cond& c : t.conditions)
      if (params_.Type(c.parameter) == ParamType::Trigger) params_.Set(c.parameter, ParamType::Trigger, 0);
    Enter(t.to, 0, t.duration);
    return true;
  }
  return false;
}

bool Animator::NextExitTime(double& at) const {
  // Finds the earliest exit time still ahead whose transition is otherwise allowed: at 0.2, with
  // exits at 0.5 and 0.9, it gives 0.5. Exits within the slack of now count as reached and belong
  // to TakeTransition; returning them here would cut the frame again with hardly any progress. The
  // output is written only when one is found.
  const double now = time_ / states_[current_].length;
  bool found = false;
  for (const Transition& t : transitions_)
    if (t.hasExitTime && t.exitTime > now + kExitSlack && Allowed(t) && (!found || t.exitTime < at)) {
      at = t.exitTime;
      found = true;
    }
  return found;
}

// ---- one frame ----

void Animator::Advance(float dt) {
  EnsureBuilt();
  if (current_ < 0 || !IsActiveAndEnabled()) return;
  // The negated comparisons also reject NaN. Returning before RestoreIK means a paused animator
  // keeps its last aimed pose.
  if (!(dt > 0) || !std::isfinite(dt) || !(speed > 0) || !std::isfinite(speed)) return;
  Handle<Component> self(this);
  // Must come before the new pose: a bone that no channel drives would otherwise be aimed again
  // from last frame's aimed rotation.
  RestoreIK();

  double remaining = static_cast<double>(dt) * speed;
  // The crossfade runs on the animator's speed, while the state being left keeps playing at its
  // own speed without firing events. This happens once, before the steps, so a crossfade that
  // begins later in this frame shows weight 0 until the next one.
  if (previous_ >= 0) {
    fadeElapsed_ += remaining;
    previousTime_ += remaining * std::max(0.0f, states_[previous_].speed);
    if (fadeElapsed_ >= fadeDuration_) previous_ = -1;
  }

  // At most one transition at each instant: a state just entered plays
  // on before its own transitions are tried, so states whose conditions
  // all hold take turns frame by frame instead of spinning in one.
  bool entered = false;
  for (int step = 0; step < kMaxStepsPerAdvance; ++step) {
    if (!entered && TakeTransition()) {
      entered = true;
      continue;
    }
    const State& s = states_[current_];
    // Transitions are tried before this break, so one whose exit time falls exactly at the end of
    // the frame is still taken now. A state with speed 0 or less stands still but can leave
    // through a transition that is already due.
    if (remaining <= 0 || !(s.speed > 0)) break;
    const double from = time_;
    // Remaining time is in animator seconds and state time in clip seconds, hence the factor. With
    // 0.4 remaining, speed 2, length 0.8 and time 0.5, the goal is 1.3; an exit at 0.75 cuts it to
    // 0.6, which uses 0.05 and leaves 0.35 for the next state.
    double to = from + remaining * s.speed;
    double exit = 0;
    if (NextExitTime(exit) && exit * s.length < to) {
      to = exit * s.length;  // play up to the exit, then carry on in the next state
      remaining -= (to - from) / s.speed;
    } else {
      remaining = 0;
    }
    // Set before the events fire, so a handler that asks for the time sees the end of this span,
    // not the event's own time.
    time_ = to;
    entered = false;
    const bool includeFrom = atEntry_;
    // Cleared before the handlers run: a Play inside one sets it again for the new state, and
    // clearing it afterwards would lose that state's events at its entry time.
    atEntry_ = false;
    if (!FireEvents(from, to, includeFrom)) {
      if (!self || !IsActiveAndEnabled()) return;
      break;  // a handler moved it to another state; that state starts next frame
    }
  }
  // Only the state reached at the end of the frame is posed; states passed through on the way fire
  // events but move nothing.
  ApplyPose();
  const int layer = 0;
  GetObject().SendMessage("OnAnimatorIK", Payload::Of(layer));
  // The IK handler can also destroy or disable this object, so members must not be touched before
  // this check.
  if (!self || !IsActiveAndEnabled()) return;
  ApplyIK();
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
  const State& s = states_[current_];
  if (s.clip < 0 || controller.clips[s.clip].events.empty()) return true;
  std::vector<EventHit> hits;
  // Uses the state's length and loop flag, which may differ from the clip's own flag.
  CollectEventHits(controller.clips[s.clip].events, s.length, s.loop, from, to, includeFrom, hits);
  if (hits.empty()) return true;
  const int clip = s.clip;
  const uint64_t entries = entries_;
  // Handlers may swap the controller: copy each event before calling.
  std::vector<ClipEvent> events;
  events.reserve(hits.size());
  for (const EventHit& h : hits) events.push_back(controller.clips[clip].events[h.event]);
  Handle<Component> self(this);
  for (const ClipEvent& e : events) {
    Payload arg;
    switch (e.arg) {
      case EventArg::None: break;
      case EventArg::String: arg = Payload::Of(e.stringArg); break;
      case EventArg::Float: arg = Payload::Of(e.floatArg); break;
      case EventArg::Int: arg = Payload::Of(e.intArg); break;
    }
    GetObject().SendMessage(e.name, arg);
    // The handle is tested first because the other tests read members of an object that may be
    // gone. If events at 0.2 and 0.4 share a span and the first handler calls Play, the second is
    // not sent.
    if (!self || !IsActiveAndEnabled() || entries_ != entries) return false;
  }
  return true;
}

// ---- pose ----

Transform* Animator::Bind(const std::string& path) {
  // Paths are looked up once and reused while the transform lives. After it is destroyed, the path
  // is searched again and the same entry refilled. Failures are not stored, so a child added later
  // is found.
  auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.path == path; });
  if (it != bindings_.end() && it->transform) return it->transform.Get();
  Transform* t = path.empty() ? &GetTransform() : GetTransform().Find(path);
  if (!t) {
    WarnOnce("path:" + path, "nothing at " + path + " to animate");
    return nullptr;
  }
  if (it != bindings_.end())
    it->transform = Handle<Transform>(t);
  else
    bindings_.push_back({path, Handle<Transform>(t)});
  return t;
}

namespace {

glm::quat RotationOf(const glm::vec3& degrees) { return EulerToQuat(degrees); }

void Write(Transform& t, ChannelProperty property, const glm::vec3& value) {
  switch (property) {
    case ChannelProperty::Position: t.SetLocalPosition(value); break;
    case ChannelProperty::Rotation: t.SetLocalRotation(RotationOf(value)); break;
    case ChannelProperty::Scale: t.SetLocalScale(value); break;
  }
}

}  // namespace

void Animator::ApplyPose() {
  const State& s = states_[current_];
  // Without a clip nothing is written, so the transforms keep what they last had.
  if (s.clip < 0) return;
  const Clip& clip = controller.clips[s.clip];
  if (clip.channels.empty()) return;
  const float at = ClipTime(time_, s.length, s.loop);
  // While crossfading, a property both states drive is blended; the
  // state being left drives nothing on its own.
  const Clip* before = nullptr;
  float beforeAt = 0;
  if (previous_ >= 0 && states_[previous_].clip >= 0) {
    before = &controller.clips[states_[previous_].clip];
    beforeAt = ClipTime(previousTime_, states_[previous_].length, states_[previous_].loop);
  }
  const float w = TransitionWeight();
  for (const Channel& c : clip.channels) {
    Transform* t = Bind(c.path);
    if (!t || c.keys.empty()) continue;
    // Rotation is sampled in Euler degrees and becomes a quaternion only afterwards, so turns of
    // more than half a circle between keys survive.
    glm::vec3 value = c.Sample(at);
    const Channel* old = nullptr;
    if (before && w < 1)
      for (const Channel& o : before->channels)
        if (o.path == c.path && o.property == c.property && !o.keys.empty()) old = &o;
    // If several channels of the old clip match, the last one is used. Rotations blend as
    // quaternions, along the shorter arc between the two poses; positions and scales blend
    // linearly, so 0 to 4 at weight 0.25 gives 1.
    if (!old) {
      Write(*t, c.property, value);
    } else if (c.property == ChannelProperty::Rotation) {
      t->SetLocalRotation(glm::slerp(RotationOf(old->Sample(beforeAt)), RotationOf(value), w));
    } else {
      Write(*t, c.property, glm::mix(old->Sample(beforeAt), value, w));
    }
  }
}

// ---- IK ----

void Animator::SetIKPosition(IKGoal goal, const glm::vec3& position) { goals_[Index(goal)].position = position; }
void Animator::SetIKRotation(IKGoal goal, const glm::quat& rotation) { goals_[Index(goal)].rotation = rotation; }
void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
  // The finite test comes first because clamp would let NaN through. Infinity therefore becomes 0,
  // not 1.
  goals_[Index(goal)].positionWeight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0;
}
void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
  goals_[Index(goal)].rotationWeight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0;
}
void Animator::SetLookAtWeight(float weight) {
  lookAtWeight_ = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0;
}

void Animator::RestoreIK() {
  // IK works on this frame's pose: undo last frame's turn, unless someone
  // has set the bone since.
  for (const IKTouch& touch : ikTouched_)
    if (Transform* t = touch.bone.Get(); t && t->LocalRotation() == touch.written) t->SetLocalRotation(touch.before);
  ikTouched_.clear();
}

void Animator::ApplyIK() {
  auto solve = [this](const std::string& path, auto&& move) {
    if (path.empty()) return;
    Transform* bone = Bind(path);
    if (!bone) return;
    const glm::quat before = bone->LocalRotation();
    move(*bone);
    // Stores the rotation as read back from the bone, since RestoreIK compares it for exact
    // equality to see whether anyone else has moved the bone.
    ikTouched_.push_back({Handle<Transform>(bone), before, bone->LocalRotation()});
  };
  if (lookAtWeight_ > 0)
    solve(ik.head, [&](Transform& b) { AimBone(b, ik.headAxis, lookAt_, lookAtWeight_); });
  // The order must match Index, which maps the left hand to 0 and the right to 1.
  const std::string* hands[kIKGoalCount] = {&ik.leftHand, &ik.rightHand};
  for (int i = 0; i < kIKGoalCount; ++i) {
    const IKGoalState& g = goals_[i];
    if (g.positionWeight <= 0 && g.rotationWeight <= 0) continue;
    solve(*hands[i], [&](Transform& b) {
      AimBone(b, ik.handAxis, g.position, g.positionWeight);
      TurnBone(b, g.rotation, g.rotationWeight);
    });
  }
}

}  // namespace platform::anim
