/*
 * Reads particle settings from field values: ranges, bursts, curve and colour keys, and two enums.
 * The readers of ranges, bursts and keys fill local values and assign `out` only after every part
 * has been read, so a failure returns false and leaves the caller's value as it was.
 */
#include "platform/particles/particle_fields.h"

#include <string>

namespace platform {
namespace {

// Takes null as "not a number", so callers can pass the result of PairPart straight in. The value
// is read as a double and narrowed to float.
bool Number(const FieldValue* v, float& out) {
  double d;
  if (!v || !field_value::GetNumber(*v, d)) return false;
  out = static_cast<float>(d);
  return true;
}

using field_value::PairPart;

// A name, or the number of an enumerator as older files wrote it.
template <class E, size_t N>
bool ReadNamed(const FieldValue& v, E& out, const std::pair<const char*, E> (&names)[N], FieldContext& ctx) {
  // The name is tried first, and the number only when that fails.
  return ReadEnumName(v, out, names) || ReadEnumNumber(v, out, ctx);
}

}  // namespace

bool FieldTraits<particles::Range>::Read(const FieldValue& v, particles::Range& out, FieldContext&) {
  float lo, hi;
  // A bare number is a whole range by itself, so 5 becomes Range(5); anything else must supply
  // both min and max.
  if (Number(&v, lo)) {
    out = particles::Range(lo);
    return true;
  }
  if (!Number(PairPart(v, 0, "min"), lo) || !Number(PairPart(v, 1, "max"), hi)) return false;
  out = particles::Range(lo, hi);
  return true;
}

bool FieldTraits<particles::Burst>::Read(const FieldValue& v, particles::Burst& out, FieldContext& ctx) {
  particles::Burst b;
  const FieldValue* count = PairPart(v, 1, "count");
  // The null test stands before the dereference, and || stops at the first failure, so a missing
  // count never reaches the int reader.
  if (!Number(PairPart(v, 0, "time"), b.time) || !count || !FieldTraits<int>::Read(*count, b.count, ctx))
    return false;
  out = b;
  return true;
}

bool FieldTraits<particles::CurveKey>::Read(const FieldValue& v, particles::CurveKey& out, FieldContext&) {
  particles::CurveKey k;
  if (!Number(PairPart(v, 0, "time"), k.time) || !Number(PairPart(v, 1, "value"), k.value)) return false;
  out = k;
  return true;
}

bool FieldTraits<particles::ColorKey>::Read(const FieldValue& v, particles::ColorKey& out, FieldContext& ctx) {
  particles::ColorKey k;
  const FieldValue* color = PairPart(v, 1, "color");
  // Same order as for a burst: the colour is checked for null before it is read.
  if (!Number(PairPart(v, 0, "time"), k.time) || !color || !FieldTraits<glm::vec4>::Read(*color, k.color, ctx))
    return false;
  out = k;
  return true;
}

bool FieldTraits<particles::ShapeType>::Read(const FieldValue& v, particles::ShapeType& out, FieldContext& ctx) {
  static const std::pair<const char*, particles::ShapeType> kNames[] = {
      {"point", particles::ShapeType::Point},
      {"sphere", particles::ShapeType::Sphere},
      {"cone", particles::ShapeType::Cone}};
  // ReadNamed takes the table's size from its type, so a new row needs no count changed.
  return ReadNamed(v, out, kNames, ctx);
}

bool FieldTraits<particles::SimulationSpace>::Read(const FieldValue& v, particles::SimulationSpace& out,
                                                   FieldContext& ctx) {
  static const std::pair<const char*, particles::SimulationSpace> kNames[] = {
      {"local", particles::SimulationSpace::Local},
      {"world", particles::SimulationSpace::World}};
  return ReadNamed(v, out, kNames, ctx);
}

}  // namespace platform
