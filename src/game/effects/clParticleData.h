#pragma once
// The life of one particle system of an effect: when it counts as finished
// on its own, or when a kill request ends it. Times are game time (scaled
// seconds since start) and are handed in by the keeper.
#include "platform/particles/particle_system.h"
#include "platform/scene/handle.h"
#include "platform/templates/field_refs.h"
#include "platform/templates/field_value.h"

class clParticleData {
 public:
  // Set on the template.
  platform::Handle<platform::ParticleSystem> particleSystem;
  bool autoDestruct = false;
  // Working values.
  float lifeTime = 0;  // forced life time of a timed kill
  float deathTagTimeStamp = 0;
  bool taggedForDestruction = false;
  bool forceTimeToLive = false;
  bool isDead = false;
  float estimatedAutoDestructLifeTime = 0;

  void Init(float aNow);
  // One frame's check; true while alive.
  bool Process(float aNow);
  // Stops looping and lets the system die out (once).
  void KillLoop(float aNow);
  // Ends the system timeToLive seconds from now.
  void KillLoop(float aTimeToLive, float aNow);

  // A full cycle from now: duration, the longest start life time and the delay.
  float FinishTimeFrom(float aNow) const;
};

namespace platform {
// In templates: {"particleSystem": "Path/To/System", "autoDestruct": true}.
template <>
struct FieldTraits<clParticleData> {
  static bool Read(const FieldValue& v, clParticleData& out, FieldContext& ctx);
};
}  // namespace platform
