/*
 * Simulates one emitter's particles on the CPU and hands out a list ready for drawing. Update runs
 * Simulate, which ages and moves the living particles first and then emits new ones, already
 * advanced to the end of the frame. States are kept in the emitter's frame or in world space,
 * depending on simulationSpace. Particles() converts them on demand and caches the result until
 * the states change or, in local space, the transform does.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/particles/emitter_shape.h"
#include "platform/particles/particle_fields.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

// A shorter cycle would make a looping system spin without end.
constexpr float kMinDuration = 0.05f;
constexpr float kGravity = 9.81f;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// The strings are the keys templates use, so renaming one breaks the templates that set it.
PLATFORM_COMPONENT(ParticleSystem) {
  b.Field("duration", &ParticleSystem::duration);
  b.Field("looping", &ParticleSystem::looping);
  b.Field("playOnAwake", &ParticleSystem::playOnAwake);
  b.Field("startDelay", &ParticleSystem::startDelay);
  b.Field("startLifetime", &ParticleSystem::startLifetime);
  b.Field("startSpeed", &ParticleSystem::startSpeed);
  b.Field("startSize", &ParticleSystem::startSize);
  b.Field("startRotation", &ParticleSystem::startRotation);
  b.Field("angularVelocity", &ParticleSystem::angularVelocity);
  b.Field("startColor", &ParticleSystem::startColor);
  b.Field("gravityModifier", &ParticleSystem::gravityModifier);
  b.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
  b.Field("rateOverTime", &ParticleSystem::rateOverTime);
  b.Field("bursts", &ParticleSystem::bursts);
  b.Field("shape", &ParticleSystem::shape);
  b.Field("shapeRadius", &ParticleSystem::shapeRadius);
  b.Field("shapeAngle", &ParticleSystem::shapeAngle);
  b.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  b.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  b.Field("simulationSpace", &ParticleSystem::simulationSpace);
  b.Field("maxParticles", &ParticleSystem::maxParticles);
  b.Field("material", &ParticleSystem::material);
  b.Field("randomSeed", &ParticleSystem::randomSeed);
  b.Handler("Play", &ParticleSystem::Play);
  b.Handler("Stop", &ParticleSystem::Stop);
}

// A seed of zero means a different run each time, drawn from the shared generator; any other value
// makes the effect repeatable.
void ParticleSystem::Awake() { rng_.Seed(randomSeed != 0 ? randomSeed : random().NextU32()); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(GetScene().GetTime().deltaTime); }

void ParticleSystem::Play() {
  // After a pause in mid-play this only resumes, keeping cycle time, debt and fired bursts. A
  // system that wasn't playing goes on to a full start.
  if (paused_) {
    paused_ = false;
    if (playing_) return;
  }
  if (playing_) return;
  playing_ = true;
  sincePlay_ = 0;
  cycleTime_ = 0;
  emissionDebt_ = 0;
  burstFired_.assign(bursts.size(), 0);
  // Seeded again on each start, so every play and not just the first gives the same sequence.
  if (randomSeed != 0) rng_.Seed(randomSeed);
}

void ParticleSystem::Stop(particles::StopBehavior behavior) {
  playing_ = false;
  paused_ = false;
  if (behavior == particles::StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Clear() {
  states_.clear();
  drawnDirty_ = true;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne(0);
  drawnDirty_ = true;
}

float ParticleSystem::Draw(const particles::Range& r) {
  // A fixed range takes no number from the generator.
  return r.min == r.max ? r.min : rng_.Range(r.min, r.max);
}

glm::vec3 ParticleSystem::Gravity() const {
  const glm::vec3 g(0, -kGravity * Finite(gravityModifier, 0), 0);
  // In local space the pull is turned into the emitter's frame, so particles still fall down in
  // the world when the emitter is tilted.
  return simulationSpace == particles::SimulationSpace::Local ? GetTransform().InverseTransformDirection(g) : g;
}

void ParticleSystem::Integrate(State& s, float dt, const glm::vec3& gravity) const {
  // Velocity is updated before position, so the new speed already counts in this step.
  s.velocity += gravity * dt;
  s.position += s.velocity * dt;
  s.rotation += s.angularVelocity * dt;
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || !std::isfinite(dt) || dt <= 0) return;
  const glm::vec3 gravity = Gravity();
  std::erase_if(states_, [&](State& s) {
    s.age += dt;
    if (s.age >= s.lifetime) return true;
    Integrate(s, dt, gravity);
    return false;
  });
  // Comes after the loop above, as new particles get their share of the frame in EmitOne and would
  // otherwise be aged twice.
  if (playing_) AdvanceEmission(dt);
  drawnDirty_ = true;
}

void ParticleSystem::AdvanceEmission(float dt) {
  const float delay = std::max(Finite(startDelay, 0), 0.0f);
  const float before = sincePlay_;
  sincePlay_ += dt;
  if (sincePlay_ < delay) return;
  // The part of this frame after the delay ran out.
  float remaining = before < delay ? std::clamp(sincePlay_ - delay, 0.0f, dt) : dt;
  const float cycle = std::max(Finite(duration, 0), kMinDuration);
  // The burst list may have changed since Play; the flags must match it in size before EmitOver
  // indexes them.
  if (burstFired_.size() != bursts.size()) burstFired_.resize(bursts.size(), 0);
  while (remaining > 0 && playing_) {
    // Splits the frame at the cycle's end. With a cycle of 1, a cycle time of 0.9 and a frame of
    // 0.3, it emits over 0.1 and then, if looping, over 0.2 of the next cycle.
    const float step = std::min(remaining, cycle - cycleTime_);
    remaining -= step;
    EmitOver(cycleTime_, cycleTime_ + step, remaining);
    cycleTime_ += step;
    if (cycleTime_ >= cycle) {
      if (looping) {
        cycleTime_ = 0;
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
      } else {
        cycleTime_ = cycle;
        playing_ = false;
      }
    }
  }
}

// Emits what is due between two cycle times; `afterwards` is the rest of
// the frame, so each particle is as old at the frame's end as it should be.
void ParticleSystem::EmitOver(float from, float to, float afterwards) {
  for (size_t i = 0; i < bursts.size(); ++i) {
    const particles::Burst& b = bursts[i];
    // Written as a negation so that a burst whose time is not a number never fires.
    if (burstFired_[i] || !(b.time <= to)) continue;
    // Marked even while emission is off, so switching it on later doesn't release a burst that has
    // already passed.
    burstFired_[i] = 1;
    if (!emissionEnabled) continue;
    const float age = to - std::max(b.time, from) + afterwards;
    for (int n = 0; n < b.count && particleCount() < maxParticles; ++n) EmitOne(age);
  }
  const float rate = Finite(rateOverTime, 0);
  if (!emissionEnabled || rate <= 0) return;
  // The fraction left over carries on to the next step. At rate 10 over 0.25 seconds with no debt,
  // 2.5 are owed: two are emitted, due at 0.1 and 0.2, and 0.5 is kept.
  const double owed = emissionDebt_ + static_cast<double>(rate) * (to - from);
  const double due = std::floor(owed);
  // Particle k is due when the debt reaches k.
  const double room = std::max(maxParticles - particleCount(), 0);
  const int64_t count = static_cast<int64_t>(std::min(due, room));
  for (int64_t k = 1; k <= count; ++k) {
    const float at = from + static_cast<float>((static_cast<double>(k) - emissionDebt_) / rate);
    EmitOne(std::max(to - at, 0.0f) + afterwards);
  }
  // Subtracts what was due, not what found room, so a full system doesn't save up particles and
  // release them in one rush later.
  emissionDebt_ = owed - due;
}

void ParticleSystem::EmitOne(float age) {
  if (particleCount() >= maxParticles) return;
  const particles::ShapeSample shot = particles::SampleShape(shape, shapeRadius, shapeAngle, rng_);
  const float speed = Draw(startSpeed);
  State s;
  s.age = 0;
  s.lifetime = Draw(startLifetime);
  s.startSize = Draw(startSize);
  s.rotation = glm::radians(Draw(startRotation));
  s.angularVelocity = glm::radians(Draw(angularVelocity));
  s.startColor = startColor;
  if (simulationSpace == particles::SimulationSpace::World) {
    const Transform& t = GetTransform();
    s.position = t.TransformPoint(shot.position);
    s.velocity = t.TransformDirection(shot.direction) * speed;
  } else {
    s.position = shot.position;
    s.velocity = shot.direction * speed;
  }
  // Tested after all the draws, so a skipped particle uses up as many random numbers as a kept
  // one. It also refuses zero and not-a-number lifetimes, which Particles() would divide by.
  if (!(s.lifetime > age)) return;  // would be gone before anyone sees it
  if (age > 0) {
    s.age = age;
    Integrate(s, age, Gravity());
  }
  states_.push_back(s);
}

const std::vector<particles::Particle>& ParticleSystem::Particles() const {
  const Transform& t = GetTransform();
  const bool local = simulationSpace == particles::SimulationSpace::Local;
  // World-space particles ignore later moves of the emitter, so only local ones need the
  // transform's version checked.
  if (!drawnDirty_ && (!local || drawnVersion_ == t.Version())) return drawn_;
  drawn_.clear();
  drawn_.reserve(states_.size());
  for (const State& s : states_) {
    const float life = s.age / s.lifetime;
    drawn_.push_back(particles::Particle{local ? t.TransformPoint(s.position) : s.position,
                                         s.startSize * particles::Evaluate(sizeOverLifetime, life),
                                         s.startColor * particles::Evaluate(colorOverLifetime, life), s.rotation});
  }
  drawnDirty_ = false;
  drawnVersion_ = t.Version();
  // The reference is to the cache, whose contents are replaced at the next rebuild.
  return drawn_;
}

}  // namespace platform
