/*
 * Start decides for each listed object whether it is on, and mSwitch applies that and turns the
 * object. The draws live in static members and are renewed only when the level differs from
 * currentLevel, so the first randomizer to start on a new level draws for those that follow.
 * Rotations are not shared: each is drawn per object.
 */
#include "game/runobjects/clLevelColliderRandomizer.h"

#include "game/core/clGameRefs.h"
#include "game/persistence/clProfileManager.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clLevelColliderRandomizer) {
  b.Field("mode", &clLevelColliderRandomizer::mode);
  b.Field("objectsToActivate", &clLevelColliderRandomizer::objectsToActivate);
  b.Field("randomizeRotation", &clLevelColliderRandomizer::randomizeRotation);
  b.Field("rotationRange", &clLevelColliderRandomizer::rotationRange);
}

void clLevelColliderRandomizer::mSwitch(platform::Object& aObject, bool aOn) const {
  aObject.SetActive(aOn);
  // Objects switched on get a fresh rotation; in ALL_RANDOM every object does.
  if (!randomizeRotation || (!aOn && mode != eActivationMode::ALL_RANDOM)) return;
  platform::Random& rng = platform::random();
  // Each axis is drawn from 0 up to its range, so a range of (0, 360, 0) turns the object about
  // the vertical axis only.
  aObject.GetTransform().SetLocalEulerAngles(
      {rng.Range(0.0f, rotationRange.x), rng.Range(0.0f, rotationRange.y), rng.Range(0.0f, rotationRange.z)});
}

void clLevelColliderRandomizer::Start() {
  const int count = static_cast<int>(objectsToActivate.size());
  if (count >= cRANDOM_ARRAY_LENGTH)
    platform::log::Error(
        "objects to activate array is longer than the random array memory buffer. Out of range objects will "
        "be disabled!");

  int level = 0;
  if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) level = profile->mGetLevel();
  if (level != currentLevel) {
    currentLevel = level;
    platform::Random& rng = platform::random();
    for (bool& flag : randomArray) flag = rng.Range(0, 2) == 0;
    // With nothing to pick from, nothing is picked out.
    randomPickedOutIndex = count > 0 ? rng.Range(0, count) : -1;
  }

  // The shared index may come from a randomizer with a longer list. Index 7 against a list of 5
  // picks nothing: JUST_ONE then switches all off and ALL_BUT_ONE all on.
  const bool picked = randomPickedOutIndex >= 0 && randomPickedOutIndex < count;
  for (int i = 0; i < count; ++i) {
    platform::Object* o = objectsToActivate[i].Get();
    if (!o) continue;
    const bool isPicked = picked && i == randomPickedOutIndex;
    bool on = false;
    switch (mode) {
      // The length test comes first, as it keeps the read inside randomArray.
      case eActivationMode::ALL_RANDOM: on = i < cRANDOM_ARRAY_LENGTH && randomArray[i]; break;
      case eActivationMode::JUST_ONE: on = isPicked; break;
      case eActivationMode::ALL: on = true; break;
      case eActivationMode::ALL_BUT_ONE: on = !isPicked; break;
    }
    mSwitch(*o, on);
  }
  SetEnabled(false);
}
