/*
 * Keeps typed parameter values in a flat list and tests conditions against them. Set writes the
 * one slot field that matches the type, Value reads it back as a double, and Holds compares that
 * number. Reset rebuilds the list, so an index from an earlier Find may then mean another
 * parameter.
 */
#include "platform/anim/parameters.h"

#include <cmath>
#include <limits>

namespace platform::anim {
namespace {

// Casting an out-of-range double to int is undefined, so large values saturate, and NaN or
// infinity becomes 0.
int ToInt(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

void ParameterSet::Reset(const std::vector<ParameterDef>& defs) {
  values_.clear();
  for (const auto& d : defs) {
    if (Find(d.name) >= 0) continue;  // the first of a name wins
    values_.push_back({d.name, d.type});
    // Going through Set gives defaults the same conversion as later writes: 2.7 for an Int is
    // stored as 2.
    Set(static_cast<int>(values_.size()) - 1, d.type, d.defaultValue);
  }
}

int ParameterSet::Find(std::string_view name) const {
  for (size_t i = 0; i < values_.size(); ++i)
    if (values_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool ParameterSet::Set(int index, ParamType as, double value) {
  if (index < 0 || index >= static_cast<int>(values_.size())) return false;
  Slot& v = values_[index];
  if (v.type != as) return false;
  switch (v.type) {
    case ParamType::Float: v.f = static_cast<float>(value); break;
    case ParamType::Int: v.i = ToInt(value); break;
    case ParamType::Bool:
    case ParamType::Trigger: v.b = value != 0; break;
  }
  return true;
}

double ParameterSet::Value(int index) const {
  if (index < 0 || index >= static_cast<int>(values_.size())) return 0;
  const Slot& v = values_[index];
  switch (v.type) {
    case ParamType::Float: return v.f;
    case ParamType::Int: return v.i;
    case ParamType::Bool:
    case ParamType::Trigger: return v.b ? 1 : 0;
  }
  return 0;
}

bool ParameterSet::Holds(int index, ConditionMode mode, double threshold) const {
  // An unknown index fails every mode, even IsFalse, which the 0 from Value would otherwise
  // satisfy.
  if (index < 0 || index >= static_cast<int>(values_.size())) return false;
  const double v = Value(index);
  switch (mode) {
    case ConditionMode::IsTrue: return v != 0;
    case ConditionMode::IsFalse: return v == 0;
    case ConditionMode::Greater: return v > threshold;
    case ConditionMode::Less: return v < threshold;
    case ConditionMode::Equals: return v == threshold;
    case ConditionMode::NotEqual: return v != threshold;
  }
  return false;
}

}  // namespace platform::anim
