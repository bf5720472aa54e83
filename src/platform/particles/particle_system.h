#pragma once
// A CPU particle system on a scene object. It plays on its own once
// enabled (playOnAwake), emits over time and in bursts for `duration`
// seconds (again and again when looping), and advances in Update with the
// scaled frame time, drawing from its own generator seeded from the
// platform's, so a run repeats from its seed.
//
// The renderer draws Particles() as camera-facing billboards.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/particles/particle_types.h"
#include "platform/random/random.h"
#include "platform/scene/component.h"

namespace platform {

namespace particles {

// One live particle, ready to draw.
struct Particle {
  glm::vec3 position;  // world space, whatever the simulation space
  float size;          // world units across
  glm::vec4 color;     // r, g, b, a in 0 … 1
  float rotation;      // radians about the view axis
};

}  // namespace particles

class ParticleSystem : public Component {
 public:
  // Template fields. Changes take effect from the next emission; the
  // simulation space should be chosen before the system plays.
  float duration = 5;  // seconds of one cycle (at least 0.05)
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;  // seconds before the first cycle
  particles::Range startLifetime{5};
  particles::Range startSpeed{5};
  particles::Range startSize{1};
  particles::Range startRotation{0};    // degrees
  particles::Range angularVelocity{0};  // degrees per second
  glm::vec4 startColor{1, 1, 1, 1};
  float gravityModifier = 0;  // times 9.81 down (world -y)
  bool emissionEnabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<particles::Burst> bursts;
  particles::ShapeType shape = particles::ShapeType::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;  // degrees
  particles::Curve sizeOverLifetime;      // times the start size; empty = 1
  particles::Gradient colorOverLifetime;  // times the start colour; empty = white
  particles::SimulationSpace simulationSpace = particles::SimulationSpace::Local;
  int maxParticles = 1000;  // new particles beyond this are not made
  std::string material;     // what the renderer draws each particle with
  uint32_t randomSeed = 0;  // 0: drawn from the platform generator

  // Starts a cycle (after startDelay); resumes a paused system. Does nothing
  // while it is already playing.
  void Play();
  // Stops emitting; live particles finish their lives unless cleared.
  void Stop(particles::StopBehavior behavior = particles::StopBehavior::StopEmitting);
  // Freezes everything until Play.
  void Pause();
  // Removes every live particle.
  void Clear();
  // Emits this many particles now, playing or not (within maxParticles).
  void Emit(int count);
  // Advances by dt seconds; Update calls it with the scaled frame time.
  void Simulate(float dt);
  void SetLooping(bool loop) { looping = loop; }

  // Playing (or paused while playing), or has live particles.
  bool IsAlive() const { return playing_ || !states_.empty(); }
  // In its delay or its cycles, not paused.
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  int particleCount() const { return static_cast<int>(states_.size()); }

  const std::vector<particles::Particle>& Particles() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct State {
    glm::vec3 position;  // in the simulation space
    glm::vec3 velocity;
    glm::vec4 startColor;
    float age;
    float lifetime;
    float startSize;
    float rotation;
    float angularVelocity;
  };

  void AdvanceEmission(float dt);
  void EmitOver(float from, float to, float afterwards);
  void EmitOne(float age);
  void Integrate(State& s, float dt, const glm::vec3& gravity) const;
  glm::vec3 Gravity() const;
  float Draw(const particles::Range& r);

  Random rng_;
  std::vector<State> states_;
  std::vector<uint8_t> burstFired_;  // per burst, this cycle
  bool playing_ = false;
  bool paused_ = false;
  float sincePlay_ = 0;  // seconds since Play, delay included
  float cycleTime_ = 0;
  double emissionDebt_ = 0;  // fraction of a particle owed by the rate

  mutable std::vector<particles::Particle> drawn_;
  mutable bool drawnDirty_ = true;
  mutable uint64_t drawnVersion_ = 0;
};

}  // namespace platform
