/*
 * Resolves a particle material name to something drawable, falling back to a generated soft dot so
 * that For always has a material to return. Results, failures included, are kept per name in each
 * ParticleLooks.
 */
#include "platform/render/particle_look.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/resources/resource_root.h"

namespace platform::render {

const MaterialPtr& ParticleLooks::SoftDot() {
  static const MaterialPtr m = [] {
    constexpr int kSize = 64;
    auto t = std::make_shared<Texture>(kSize, kSize);
    t->name = "SoftDot";
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres map to -1 … 1, so the dot is centred and r reaches 1 at the edge
        // midpoints.
        const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        // The square root keeps the middle fuller: at r = 0.75 alpha is 0.5, not 0.25. Corners
        // clamp to 0.
        t->SetPixel(x, y, {1, 1, 1, std::sqrt(a)});
      }
    auto mat = std::make_shared<Material>();
    mat->name = "ParticleDefault";
    mat->texture = t;
    mat->transparent = true;
    mat->lit = false;
    return mat;
  }();
  return m;
}

const Material& ParticleLooks::For(std::string_view name) {
  if (name.empty()) return *SoftDot();
  // A stored null marks a name that failed before, so it is neither searched for nor warned about
  // again.
  if (auto it = byName_.find(name); it != byName_.end()) return it->second ? *it->second : *SoftDot();
  MaterialPtr m;
  std::error_code ec;
  const auto file = ResourceFile(name, ".json");
  // An existing material file settles the matter: if it is invalid, no picture of that name is
  // tried.
  if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
    m = LoadMaterial(name);
  } else if (TexturePtr t = LoadTexture(name)) {
    m = std::make_shared<Material>();
    m->name = std::string(name);
    m->texture = std::move(t);
    m->transparent = true;
    m->lit = false;
  }
  if (!m) log::Warning("particle material " + std::string(name) + " not found; drawn as dots");
  byName_.emplace(std::string(name), m);
  return m ? *m : *SoftDot();
}

}  // namespace platform::render
