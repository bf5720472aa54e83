#pragma once
// What a particle system is drawn with. Its `material` names a material
// file ("Particles/Spark" → Particles/Spark.json) or, failing that, a
// picture (drawn blended and unlit); empty draws a soft round dot. Each
// name is looked up once.
#include <map>
#include <string>
#include <string_view>

#include "platform/render/material.h"

namespace platform::render {

class ParticleLooks {
 public:
  const Material& For(std::string_view name);
  static const MaterialPtr& SoftDot();

 private:
  std::map<std::string, MaterialPtr, std::less<>> byName_;
};

}  // namespace platform::render
