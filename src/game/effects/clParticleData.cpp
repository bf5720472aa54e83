/*
 * Decides when one particle system of an effect is over. Init estimates an end time, Process
 * compares the clock with it once per frame, and the two KillLoop overloads replace it with a
 * fresh estimate or a fixed deadline. Init has to run first, and once dead the entry stays dead
 * until the next Init.
 */
#include "game/effects/clParticleData.h"

#include "platform/log/log.h"

// With aNow at 10, a duration of 2, a longest start life of 1.5 and a delay of 0.5, the result is
// 14.
float clParticleData::FinishTimeFrom(float aNow) const {
  const platform::ParticleSystem* system = particleSystem.Get();
  if (!system) return aNow;
  return aNow + system->duration + system->startLifetime.Max() + system->startDelay;
}

void clParticleData::Init(float aNow) {
  taggedForDestruction = false;
  forceTimeToLive = false;
  isDead = false;
  if (!particleSystem) {
    platform::log::Warning("Warning: No Particle System Attached! System Disabled.");
    isDead = true;
    return;
  }
  estimatedAutoDestructLifeTime = FinishTimeFrom(aNow);
}

bool clParticleData::Process(float aNow) {
  if (isDead) return false;
  platform::ParticleSystem* system = particleSystem.Get();
  if (!system) {
    isDead = true;
    return false;
  }
  bool dies = false;
  // A timed kill outranks the estimate: tagged at 20 with 3 seconds to live, it dies on the first
  // check at 23 or later.
  if (forceTimeToLive) {
    dies = aNow >= deathTagTimeStamp + lifeTime;
  } else if (autoDestruct) {
    dies = estimatedAutoDestructLifeTime < aNow;
  }
  if (dies) {
    isDead = true;
    // Particles already out finish on their own.
    system->emissionEnabled = false;
  }
  return !isDead;
}

void clParticleData::KillLoop(float aNow) {
  platform::ParticleSystem* system = particleSystem.Get();
  // The tag keeps a repeated call from pushing the estimated end further back.
  if (taggedForDestruction || !system) return;
  taggedForDestruction = true;
  system->SetLooping(false);
  system->rateOverTime = 0;
  estimatedAutoDestructLifeTime = FinishTimeFrom(aNow);
  autoDestruct = true;
}

void clParticleData::KillLoop(float aTimeToLive, float aNow) {
  taggedForDestruction = true;
  lifeTime = aTimeToLive;
  deathTagTimeStamp = aNow;
  autoDestruct = true;
  forceTimeToLive = true;
}

namespace platform {

bool FieldTraits<clParticleData>::Read(const FieldValue& v, clParticleData& out, FieldContext& ctx) {
  if (!field_value::IsObject(v)) return false;
  // Reading goes into a local, so a member that fails to parse leaves out untouched, and an absent
  // one keeps its default.
  clParticleData data;
  if (const FieldValue* system = field_value::Member(v, "particleSystem"))
    if (!FieldTraits<Handle<ParticleSystem>>::Read(*system, data.particleSystem, ctx)) return false;
  if (const FieldValue* autoDestruct = field_value::Member(v, "autoDestruct"))
    if (!FieldTraits<bool>::Read(*autoDestruct, data.autoDestruct, ctx)) return false;
  out = data;
  return true;
}

}  // namespace platform
