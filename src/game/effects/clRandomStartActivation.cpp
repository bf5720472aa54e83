/*
 * Applies one activation mode to a list of objects when the component starts. Activate turns the
 * mode into one pass over the whole list, and the modes that single out an object then correct one
 * entry by a drawn index. The random turn happens inside the pass, so it also reaches objects that
 * end up switched off.
 */
#include "game/effects/clRandomStartActivation.h"

#include "platform/random/random.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clRandomStartActivation) {
  b.Field("mode", &clRandomStartActivation::mode);
  b.Field("objectsToActivate", &clRandomStartActivation::objectsToActivate);
  b.Field("randomizeRotation", &clRandomStartActivation::randomizeRotation);
  b.Field("rotationRange", &clRandomStartActivation::rotationRange);
  b.Field("maxCap", &clRandomStartActivation::maxCap);
}

namespace {
bool RandomHalf() { return platform::random().Range(0, 2) == 0; }
}  // namespace

void clRandomStartActivation::Start() {
  Activate();
  SetEnabled(false);
}

template <class Decide>
void clRandomStartActivation::Pass(Decide&& decide) {
  platform::Random& rng = platform::random();
  for (auto& h : objectsToActivate) {
    // The decision is drawn before the handle is checked, so an entry whose object is gone still
    // uses up a draw and, in the capped mode, a place under the cap.
    const bool active = decide();
    platform::Object* o = h.Get();
    if (!o) continue;
    o->SetActive(active);
    if (randomizeRotation)
      o->GetTransform().SetLocalEulerAngles(
          {rng.Range(0.0f, rotationRange.x), rng.Range(0.0f, rotationRange.y), rng.Range(0.0f, rotationRange.z)});
  }
}

// Needs a non-empty list, which Activate ensures by returning early.
size_t clRandomStartActivation::DrawIndex() const {
  return static_cast<size_t>(platform::random().Range(0, static_cast<int>(objectsToActivate.size())));
}

void clRandomStartActivation::SetOne(size_t aIndex, bool aActive) {
  if (aIndex >= objectsToActivate.size()) return;
  if (platform::Object* o = objectsToActivate[aIndex].Get()) o->SetActive(aActive);
}

void clRandomStartActivation::Activate() {
  // With nothing listed there is nothing to pick from.
  if (objectsToActivate.empty()) return;
  switch (mode) {
    case eActivationMode::ALL_RANDOM:
      Pass([] { return RandomHalf(); });
      break;
    case eActivationMode::JUST_ONE:
      Pass([] { return false; });
      SetOne(DrawIndex(), true);
      break;
    case eActivationMode::ALL:
      Pass([] { return true; });
      break;
    case eActivationMode::ALL_BUT_ONE:
      Pass([] { return true; });
      SetOne(DrawIndex(), false);
      break;
    case eActivationMode::JUST_ONE_OR_NONE:
      Pass([] { return false; });
      // Half the time nothing is switched on; with four objects each one has a chance of one in
      // eight.
      if (RandomHalf()) SetOne(DrawIndex(), true);
      break;
    case eActivationMode::ALL_RANDOM_MAX_CAP: {
      int counter = 0;
      Pass([this, &counter] {
        // Only positive draws are counted. With maxCap at 3 the fourth one raises counter to 4 and
        // is refused, so entries early in the list are favoured.
        if (!RandomHalf()) return false;
        ++counter;
        return counter <= maxCap;
      });
      break;
    }
  }
}
