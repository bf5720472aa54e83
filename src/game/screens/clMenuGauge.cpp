/*
 * Turns a reading between 0 and 1 into a local scale along one axis. The base class does the
 * arithmetic and asks the subclass, through mTargetTransform, which transform to write. Awake
 * looks for a target on the gauge's own object only when none was assigned.
 */
#include "game/screens/clMenuGauge.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clMenuGaugeBase) {
  b.Field("gaugeType", &clMenuGaugeBase::gaugeType);
  b.Field("value", &clMenuGaugeBase::value);
  b.Field("scaleFull", &clMenuGaugeBase::scaleFull);
  b.Field("scaleEmpty", &clMenuGaugeBase::scaleEmpty);
  b.Field("debugPingPongValue", &clMenuGaugeBase::debugPingPongValue);
}

PLATFORM_COMPONENT(clMenuGauge) {
  b.Base<clMenuGaugeBase>();
  b.Field("target", &clMenuGauge::target);
}

PLATFORM_COMPONENT(clMenuMeshGauge) {
  b.Base<clMenuGaugeBase>();
  b.Field("target", &clMenuMeshGauge::target);
}

void clMenuGaugeBase::SetValue(float val) {
  value = std::clamp(val, 0.0f, 1.0f);
  platform::Transform* t = mTargetTransform();
  // The clamped value is already stored, but without a target no scale changes until a later
  // SetValue finds one.
  if (!t) return;
  glm::vec3 s = t->LocalScale();
  // With scaleEmpty 0.2 and scaleFull 1.2, a value of 0.5 gives 0.7. The other axes keep their
  // scale.
  const float scaled = scaleEmpty + (scaleFull - scaleEmpty) * value;
  if (gaugeType == eGaugeType::HORIZONTAL)
    s.x = scaled;
  else
    s.y = scaled;
  t->SetLocalScale(s);
}

void clMenuGauge::Awake() {
  if (!target) target = platform::Handle<platform::SpriteRenderer>(GetObject().GetComponent<platform::SpriteRenderer>());
  if (!target) platform::log::Error("No target sprite assigned, or the gameobject does not have a sprite renderer component!");
}

platform::Transform* clMenuGauge::mTargetTransform() const {
  platform::SpriteRenderer* sr = target.Get();
  return sr ? &sr->GetTransform() : nullptr;
}

void clMenuMeshGauge::Awake() {
  if (!target) target = platform::Handle<platform::Transform>(&GetTransform());
  if (!target) platform::log::Error("No target transform assigned!");
}

platform::Transform* clMenuMeshGauge::mTargetTransform() const { return target.Get(); }
