#pragma once
// How templates spell an animator's controller (see controller.h):
//   parameters:  { "name": "paramIdle", "type": "bool"|"float"|"int"|"trigger", "default": false }
//   clips:       { "name": "Swing", "length": 0.8, "loop": true,
//                  "events": [ { "time": 0.4, "name": "ANIM_EV_HIT", "string"|"float"|"int": arg } ],
//                  "channels": [ { "path": "Model/ArmR", "property": "rotation"|"position"|"scale",
//                                  "keys": [ [0, [0,0,0]], { "time": 0.4, "value": [90,0,0] } ] } ] }
//   states:      { "name": "Swing", "clip": "Swing", "speed": 1, "loop": true }
//   transitions: { "from": "Idle"|"Any", "to": "Swing", "exitTime": 0.9, "duration": 0.1,
//                  "canTransitionToSelf": false,
//                  "conditions": [ { "parameter": "paramToolAxe",
//                                    "mode": "true"|"false"|"trigger"|"greater"|"less"|"equals"|"notEqual",
//                                    "threshold": 0.1 } ] }
#include "platform/anim/controller.h"
#include "platform/templates/field_value.h"

namespace platform {

template <>
struct FieldTraits<anim::ParameterDef> {
  static bool Read(const FieldValue& v, anim::ParameterDef& out, FieldContext& ctx);
};
template <>
struct FieldTraits<anim::Condition> {
  static bool Read(const FieldValue& v, anim::Condition& out, FieldContext& ctx);
};
template <>
struct FieldTraits<anim::TransitionDef> {
  static bool Read(const FieldValue& v, anim::TransitionDef& out, FieldContext& ctx);
};
template <>
struct FieldTraits<anim::StateDef> {
  static bool Read(const FieldValue& v, anim::StateDef& out, FieldContext& ctx);
};
template <>
struct FieldTraits<anim::ClipEvent> {
  static bool Read(const FieldValue& v, anim::ClipEvent& out, FieldContext& ctx);
};
template <>
struct FieldTraits<anim::Key> {
  static bool Read(const FieldValue& v, anim::Key& out, FieldContext& ctx);
};
template <>
struct FieldTraits<anim::Channel> {
  static bool Read(const FieldValue& v, anim::Channel& out, FieldContext& ctx);
};
template <>
struct FieldTraits<anim::Clip> {
  static bool Read(const FieldValue& v, anim::Clip& out, FieldContext& ctx);
};

}  // namespace platform
