#pragma once
// A material is a shared asset: every renderer that holds the same pointer
// draws with it, so changing it changes them all. To change one renderer
// only, give it a PropertyBlock (or take its own copy with
// Drawable::UniqueMaterial()).
//
// The built-in shader reads the main colour ("_Color", also known as
// "_MainColor") and the main texture ("_MainTex"). Other named properties
// are kept for the game to read back but do not change the picture.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/texture.h"
#include "platform/templates/field_value.h"

namespace platform::render {

inline constexpr std::string_view kMainColor = "_Color";
inline constexpr std::string_view kMainColorAlias = "_MainColor";
inline constexpr std::string_view kMainTexture = "_MainTex";

bool IsMainColor(std::string_view name);

// Named colour and texture values, shared by materials and property blocks.
class PropertySet {
 public:
  void SetColor(std::string_view name, const glm::vec4& c);
  std::optional<glm::vec4> FindColor(std::string_view name) const;
  void SetTexture(std::string_view name, TexturePtr t);
  // Set to null is still "set": it draws white, not the material's texture.
  std::optional<TexturePtr> FindTexture(std::string_view name) const;
  bool Empty() const { return colors_.empty() && textures_.empty(); }
  void Clear();

 private:
  std::vector<std::pair<std::string, glm::vec4>> colors_;
  std::vector<std::pair<std::string, TexturePtr>> textures_;
};

class Material {
 public:
  Material() = default;
  explicit Material(const glm::vec4& c) : color(c) {}

  std::string name;
  glm::vec4 color{1, 1, 1, 1};
  TexturePtr texture;        // null draws white
  bool transparent = false;  // alpha blended, drawn after the opaque objects, back to front
  bool additive = false;     // adds its colour (implies transparent); for glows and sparks
  bool lit = true;           // meshes only: shaded by the light; sprites, text, lines are never lit
  // Meshes only: a grey tiling texture laid over the world from above
  // (x, z), brightening where lighter than mid-grey and darkening where
  // darker, so a big flat surface is not one flat colour.
  TexturePtr detail;
  float detailScale = 4;       // world units one repeat covers
  float detailStrength = 0.5f;  // 0 … 1

  bool IsTransparent() const { return transparent || additive; }

  // Named access; the main colour and texture names reach the fields above.
  void SetColor(std::string_view name, const glm::vec4& c);
  glm::vec4 GetColor(std::string_view name) const;  // (0,0,0,0) when never set
  bool HasColor(std::string_view name) const;
  void SetTexture(std::string_view name, TexturePtr t);
  TexturePtr GetTexture(std::string_view name) const;

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  PropertySet extra_;
};

using MaterialPtr = std::shared_ptr<Material>;

// Per-renderer overrides drawn instead of the material's values; the shared
// material itself is never touched.
class PropertyBlock {
 public:
  void SetColor(std::string_view name, const glm::vec4& c) { props_.SetColor(name, c); }
  void SetTexture(std::string_view name, TexturePtr t) { props_.SetTexture(name, std::move(t)); }
  std::optional<glm::vec4> FindColor(std::string_view name) const { return props_.FindColor(name); }
  std::optional<TexturePtr> FindTexture(std::string_view name) const { return props_.FindTexture(name); }
  // The main colour and texture, with either main-colour name.
  std::optional<glm::vec4> MainColor() const;
  std::optional<TexturePtr> MainTexture() const { return FindTexture(kMainTexture); }
  bool Empty() const { return props_.Empty(); }
  void Clear() { props_.Clear(); }

 private:
  PropertySet props_;
};

// Materials under resources/ as JSON ("Materials/Glass" reads
// Materials/Glass.json: {"color": [r,g,b,a], "texture": "Sprites/x",
// "transparent": true, "additive": false, "lit": true, "detail": "Textures/x",
// "detailScale": 4, "detailStrength": 0.5}), cached per path so
// that every user shares one. Null (and a warning) when missing or invalid.
MaterialPtr LoadMaterial(std::string_view resourcePath);
void ClearMaterialCache();
// The material renderers use when they have none: white, lit.
const MaterialPtr& DefaultMaterial();
// White, unlit, transparent: sprites, text, lines and particles without one.
const MaterialPtr& DefaultTransparentMaterial();

}  // namespace platform::render

namespace platform {
// Template fields: a resource path (shared), an inline object with the keys
// of a material file (a new material of its own), or null.
template <>
struct FieldTraits<std::shared_ptr<render::Material>> {
  static bool Read(const FieldValue& v, std::shared_ptr<render::Material>& out, FieldContext& ctx);
};
}  // namespace platform
