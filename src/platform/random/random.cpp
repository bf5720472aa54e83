/*
 * Draws random numbers from a two-word state that Seed fills through splitmix. Integers, floats
 * and points all come from NextU32, which moves the state on, so one added or dropped draw shifts
 * every later result.
 */
#include "platform/random/random.h"

#include <glm/geometric.hpp>

namespace platform {
namespace {

uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint64_t seed) {
  state_[0] = splitmix(seed);
  state_[1] = splitmix(seed);
}

void Random::ReseedFromClock(uint64_t clockTicks) {
  if (reproducible_) {
    // Two draws make the high and low halves of the new seed, so the run still depends only on its
    // first seed.
    Seed(static_cast<uint64_t>(NextU32()) << 32 | NextU32());
  } else {
    Seed(clockTicks);
  }
}

uint32_t Random::NextU32() {
  // xorshift128+
  uint64_t s1 = state_[0];
  const uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<uint32_t>((state_[1] + s0) >> 32);
}

float Random::Value() {
  // Keeps 24 bits, which a float holds exactly; the largest, 16777215, divides to exactly 1.
  return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  uint64_t r = (static_cast<uint64_t>(NextU32()) << 32 | NextU32()) % span;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec3 Random::InsideUnitSphere() {
  // Draws from the enclosing cube until a point falls inside the sphere, which keeps the spread
  // even.
  for (;;) {
    glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Random& random() {
  static Random r;
  return r;
}

}  // namespace platform
