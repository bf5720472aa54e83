#pragma once
// Helpers shared by the particle tests.
#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"

namespace platform::particle_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A system on its own object, already playing (playOnAwake), with no rate
// so each test adds just what it looks at.
inline ParticleSystem& MakeSystem(Scene& scene, Transform* parent = nullptr) {
  auto* ps = scene.CreateObject("Effect", parent).AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->randomSeed = 1234;
  return *ps;
}

inline void RunFrames(Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
}

// Frames of 1/60 s that make up about this many seconds.
inline int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

}  // namespace platform::particle_test
