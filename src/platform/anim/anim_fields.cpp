/*
 * Reads animation records (parameters, conditions, transitions, states, events, keys, channels and
 * clips) from parsed field values. Each reader fills a local record and moves or copies it to the
 * output only after the last check, so a failed read returns false without leaving a half-filled
 * result. Text, Optional and Named carry the shared rules for missing members; a member that is
 * absent and not required keeps the default of its record type.
 */
#include "platform/anim/anim_fields.h"

#include <string>
#include <utility>

namespace platform {
namespace {

namespace fv = field_value;

// Each reader below leaves `out` untouched unless the whole record reads.

bool Text(const FieldValue& v, const char* key, std::string& out, bool required) {
  // For a required text a missing member, a null and an empty string all fail. For an optional one
  // a missing member or null succeeds and leaves out alone, and an empty string is accepted.
  const FieldValue* m = fv::Member(v, key);
  if (!m || fv::IsNull(*m)) return !required;
  return fv::GetString(*m, out) && !(required && out.empty());
}

template <class T>
bool Optional(const FieldValue& v, const char* key, T& out, FieldContext& ctx) {
  // Null counts as absent, but a value that is present and does not read fails the whole record
  // instead of falling back to the default.
  const FieldValue* m = fv::Member(v, key);
  return !m || fv::IsNull(*m) || FieldTraits<T>::Read(*m, out, ctx);
}

template <class E, size_t N>
bool Named(const FieldValue& v, const char* key, E& out, const std::pair<const char*, E> (&names)[N]) {
  // Only a missing member is passed over here; unlike in Optional, a null goes on to ReadEnumName.
  const FieldValue* m = fv::Member(v, key);
  return !m || ReadEnumName(*m, out, names);
}

}  // namespace

bool FieldTraits<anim::ParameterDef>::Read(const FieldValue& v, anim::ParameterDef& out, FieldContext&) {
  static const std::pair<const char*, anim::ParamType> kTypes[] = {{"float", anim::ParamType::Float},
                                                                   {"int", anim::ParamType::Int},
                                                                   {"bool", anim::ParamType::Bool},
                                                                   {"trigger", anim::ParamType::Trigger}};
  if (!fv::IsObject(v)) return false;
  anim::ParameterDef p;
  if (!Text(v, "name", p.name, true) || !Named(v, "type", p.type, kTypes)) return false;
  // The default is kept as a number whatever the parameter's type: true is stored as 1, false as
  // 0, and 2.5 as 2.5. Bool is tried first, and a value that is neither bool nor number fails the
  // record.
  if (const FieldValue* d = fv::Member(v, "default"); d && !fv::IsNull(*d)) {
    bool b;
    if (fv::GetBool(*d, b))
      p.defaultValue = b ? 1 : 0;
    else if (!fv::GetNumber(*d, p.defaultValue))
      return false;
  }
  out = std::move(p);
  return true;
}

bool FieldTraits<anim::Condition>::Read(const FieldValue& v, anim::Condition& out, FieldContext& ctx) {
  // "true" and "trigger" are two spellings of one mode, so a condition on a trigger is stored just
  // like one on a bool.
  static const std::pair<const char*, anim::ConditionMode> kModes[] = {
      {"true", anim::ConditionMode::IsTrue},     {"trigger", anim::ConditionMode::IsTrue},
      {"false", anim::ConditionMode::IsFalse},   {"greater", anim::ConditionMode::Greater},
      {"less", anim::ConditionMode::Less},       {"equals", anim::ConditionMode::Equals},
      {"notEqual", anim::ConditionMode::NotEqual}};
  if (!fv::IsObject(v)) return false;
  anim::Condition c;
  if (!Text(v, "parameter", c.parameter, true) || !Named(v, "mode", c.mode, kModes) ||
      !Optional(v, "threshold", c.threshold, ctx))
    return false;
  out = std::move(c);
  return true;
}

bool FieldTraits<anim::TransitionDef>::Read(const FieldValue& v, anim::TransitionDef& out, FieldContext& ctx) {
  if (!fv::IsObject(v)) return false;
  anim::TransitionDef t;
  // Both ends must be named; conditions, duration and canTransitionToSelf may be left out.
  if (!Text(v, "from", t.from, true) || !Text(v, "to", t.to, true) || !Optional(v, "conditions", t.conditions, ctx) ||
      !Optional(v, "duration", t.duration, ctx) || !Optional(v, "canTransitionToSelf", t.canTransitionToSelf, ctx))
    return false;
  // Read into a local float and assigned only when the member has a value, so a missing or null
  // exitTime keeps the default, while an explicit 0 is stored as a given time.
  if (const FieldValue* e = fv::Member(v, "exitTime"); e && !fv::IsNull(*e)) {
    float exit = 0;
    if (!FieldTraits<float>::Read(*e, exit, ctx)) return false;
    t.exitTime = exit;
  }
  out = std::move(t);
  return true;
}

bool FieldTraits<anim::StateDef>::Read(const FieldValue& v, anim::StateDef& out, FieldContext& ctx) {
  if (!fv::IsObject(v)) return false;
  anim::StateDef s;
  // A state may come without a clip, but not without a name.
  if (!Text(v, "name", s.name, true) || !Text(v, "clip", s.clip, false) || !Optional(v, "speed", s.speed, ctx))
    return false;
  // Same pattern as exitTime: s.loop is touched only when the data gives a value, which keeps an
  // explicit false apart from no entry.
  if (const FieldValue* l = fv::Member(v, "loop"); l && !fv::IsNull(*l)) {
    bool loop = false;
    if (!FieldTraits<bool>::Read(*l, loop, ctx)) return false;
    s.loop = loop;
  }
  out = std::move(s);
  return true;
}

bool FieldTraits<anim::ClipEvent>::Read(const FieldValue& v, anim::ClipEvent& out, FieldContext& ctx) {
  if (!fv::IsObject(v)) return false;
  anim::ClipEvent e;
  if (!Text(v, "name", e.name, true) || !Optional(v, "time", e.time, ctx)) return false;
  // One argument at most; a handler takes one value.
  int given = 0;
  // The three argument members are tested for presence alone, so a null is not skipped but has to
  // pass the reader of its type.
  if (const FieldValue* s = fv::Member(v, "string")) {
    if (!fv::GetString(*s, e.stringArg)) return false;
    e.arg = anim::EventArg::String;
    ++given;
  }
  if (const FieldValue* f = fv::Member(v, "float")) {
    if (!FieldTraits<float>::Read(*f, e.floatArg, ctx)) return false;
    e.arg = anim::EventArg::Float;
    ++given;
  }
  if (const FieldValue* i = fv::Member(v, "int")) {
    if (!FieldTraits<int>::Read(*i, e.intArg, ctx)) return false;
    e.arg = anim::EventArg::Int;
    ++given;
  }
  // An event with both "string" and "int" reaches 2 and is refused. With none, given stays 0 and
  // arg keeps its default.
  if (given > 1) return false;
  out = std::move(e);
  return true;
}

bool FieldTraits<anim::Key>::Read(const FieldValue& v, anim::Key& out, FieldContext& ctx) {
  anim::Key k;
  // Each part is asked for by position and by name, 0 for the time and 1 for the value. Both are
  // required; a key has no defaults to fall back on.
  const FieldValue* time = fv::PairPart(v, 0, "time");
  const FieldValue* value = fv::PairPart(v, 1, "value");
  if (!time || !value || !FieldTraits<float>::Read(*time, k.time, ctx) ||
      !FieldTraits<glm::vec3>::Read(*value, k.value, ctx))
    return false;
  out = k;
  return true;
}

bool FieldTraits<anim::Channel>::Read(const FieldValue& v, anim::Channel& out, FieldContext& ctx) {
  static const std::pair<const char*, anim::ChannelProperty> kProperties[] = {
      {"position", anim::ChannelProperty::Position},
      {"rotation", anim::ChannelProperty::Rotation},
      {"scale", anim::ChannelProperty::Scale}};
  // Named accepts a missing member, so the presence of "property" is tested here; otherwise a
  // channel without it would silently take the default property.
  if (!fv::IsObject(v) || !fv::Member(v, "property")) return false;
  anim::Channel c;
  // The path may be missing or empty, and so may the keys.
  if (!Text(v, "path", c.path, false) || !Named(v, "property", c.property, kProperties) ||
      !Optional(v, "keys", c.keys, ctx))
    return false;
  out = std::move(c);
  return true;
}

bool FieldTraits<anim::Clip>::Read(const FieldValue& v, anim::Clip& out, FieldContext& ctx) {
  if (!fv::IsObject(v)) return false;
  anim::Clip c;
  // Only the name is compulsory. A malformed value in any of the other members still rejects the
  // whole clip.
  if (!Text(v, "name", c.name, true) || !Optional(v, "length", c.length, ctx) || !Optional(v, "loop", c.loop, ctx) ||
      !Optional(v, "events", c.events, ctx) || !Optional(v, "channels", c.channels, ctx))
    return false;
  out = std::move(c);
  return true;
}

}  // namespace platform
