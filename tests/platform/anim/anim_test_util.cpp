/*
 * Records the clip events that reach an object and lets a test act on the animator from inside a
 * handler. The registration at the end ties event names to methods. Handler calls collect in the
 * probe's own list and, when a journal is set, also in that shared list, which shows the order
 * across objects.
 */
#include "platform/anim/anim_test_util.h"

#include "platform/scene/component_type.h"

namespace platform::anim_test {

void EventProbe::Record(const std::string& call) {
  calls.push_back(call);
  if (journal) journal->push_back(GetObject().Name() + "." + call);
}

// Goes to the journal only, so tests can compare calls with the exact list of handler calls.
void EventProbe::Update() {
  if (journal) journal->push_back(GetObject().Name() + ".Update");
}

void EventProbe::LateUpdate() {
  if (journal) journal->push_back(GetObject().Name() + ".LateUpdate");
}

void EventProbe::Hit() {
  Record("Hit");
  auto* animator = GetObject().GetComponent<Animator>();
  if (!playOnHit.empty() && animator) animator->Play(playOnHit);
  if (disableOnHit && animator) animator->SetEnabled(false);
  // Must stay last: the probe belongs to the object destroyed here, so no member may be used
  // afterwards.
  if (destroyOnHit) GetScene().DestroyImmediate(&GetObject());
}

void EventProbe::OnAnimatorIK(int layer) {
  ++ikPasses;
  // Layer 0 passes are only counted, which keeps them out of the exact call lists.
  if (layer != 0) Record("IK layer " + std::to_string(layer));
  if (ikLookWeight > 0) {
    auto* animator = GetObject().GetComponent<Animator>();
    animator->SetLookAtPosition(ikLookAt);
    animator->SetLookAtWeight(ikLookWeight);
  }
}

PLATFORM_COMPONENT_AS(EventProbe, AnimEventProbe, "AnimEventProbe") {
  b.Handler("Hit", &EventProbe::Hit);
  b.Handler("Start", &EventProbe::Started);
  b.Handler("End", &EventProbe::End);
  b.Handler("Say", &EventProbe::Say);
  b.Handler("Amount", &EventProbe::Amount);
  b.Handler("Count", &EventProbe::Count);
  b.Handler("OnAnimatorIK", &EventProbe::OnAnimatorIK);
}

}  // namespace platform::anim_test
