#pragma once
// The game's one random source. Seedable and the same on every platform:
// the mapping from bits to ranges is ours, not the standard library's.
#include <cstdint>

#include <glm/vec3.hpp>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint64_t seed);
  // Reseeds from a clock reading, unless the run was given a seed to be
  // reproducible: then the new seed comes from the generator itself.
  void ReseedFromClock(uint64_t clockTicks);
  void SetReproducible(bool on) { reproducible_ = on; }
  uint32_t NextU32();
  // [0, 1], both ends included.
  float Value();
  // [min, max) for integers; min when the range is empty.
  int Range(int min, int max);
  // [min, max] for floats.
  float Range(float min, float max);
  glm::vec3 InsideUnitSphere();

 private:
  uint64_t state_[2];
  bool reproducible_ = false;
};

// The process-wide generator the game draws from.
Random& random();

}  // namespace platform
