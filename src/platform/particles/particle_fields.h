/*
 * Teaches the template field reader the particle value types by specializing FieldTraits for each.
 * Code that binds fields of these types has to include this before it does so, because a
 * specialization must be declared before its first use.
 */
#pragma once
// How templates spell the particle settings (see particle_types.h).
#include "platform/particles/particle_types.h"
#include "platform/templates/field_value.h"

namespace platform {

template <>
struct FieldTraits<particles::Range> {
  // Takes a single number as well as a pair, unlike the burst and key readers below.
  static bool Read(const FieldValue& v, particles::Range& out, FieldContext& ctx);
};
template <>
struct FieldTraits<particles::Burst> {
  static bool Read(const FieldValue& v, particles::Burst& out, FieldContext& ctx);
};
template <>
struct FieldTraits<particles::CurveKey> {
  static bool Read(const FieldValue& v, particles::CurveKey& out, FieldContext& ctx);
};
template <>
struct FieldTraits<particles::ColorKey> {
  static bool Read(const FieldValue& v, particles::ColorKey& out, FieldContext& ctx);
};
template <>
struct FieldTraits<particles::ShapeType> {
  static bool Read(const FieldValue& v, particles::ShapeType& out, FieldContext& ctx);
};
template <>
struct FieldTraits<particles::SimulationSpace> {
  static bool Read(const FieldValue& v, particles::SimulationSpace& out, FieldContext& ctx);
};

}  // namespace platform
