/*
 * Turns JSON into materials, keeps one shared copy per resource path, and routes named colours and
 * textures either to a material's own fields or to its extra property list. Material files and
 * inline template objects both pass through FromText and FromJson, so they obey the same key and
 * value rules. Only LoadMaterial fills the cache; inline materials and the two defaults live
 * outside it.
 */
#include "platform/render/material.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/files/file_io.h"
#include "platform/log/log.h"
#include "platform/resources/resource_root.h"

namespace platform::render {
namespace {

// Returns a pointer into the list itself, so the setters can overwrite a value in place. It goes
// stale once the list grows.
template <class V>
V* Find(std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  for (auto& [k, v] : list)
    if (k == name) return &v;
  return nullptr;
}
template <class V>
const V* Find(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  for (auto& [k, v] : list)
    if (k == name) return &v;
  return nullptr;
}

std::map<std::string, MaterialPtr, std::less<>>& Cache() {
  static std::map<std::string, MaterialPtr, std::less<>> cache;
  return cache;
}

bool ReadColor(const nlohmann::json& j, glm::vec4& out) {
  // Size and element types are checked before `out` is written, so a rejected colour leaves it as
  // it was. [1, 0, 0] reads as (1, 0, 0, 1).
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  for (auto& e : j)
    if (!e.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  return true;
}

MaterialPtr FromJson(const nlohmann::json& j, std::string_view label) {
  if (!j.is_object()) return nullptr;
  auto m = std::make_shared<Material>();
  // The label serves as the name unless a "name" key replaces it.
  m->name = std::string(label);
  for (auto& [key, value] : j.items()) {
    bool ok = true;
    if (key == "color") {
      ok = ReadColor(value, m->color);
    } else if (key == "texture") {
      // Null is accepted and leaves the texture unset, whereas a path that fails to load rejects
      // the whole material.
      if (value.is_null()) continue;
      ok = value.is_string() && (m->texture = LoadTexture(value.get<std::string>())) != nullptr;
    } else if (key == "detail") {
      if (value.is_null()) continue;
      ok = value.is_string() && (m->detail = LoadTexture(value.get<std::string>())) != nullptr;
      if (ok) {
        m->detail->SetWrap(WrapMode::Repeat);
        m->detail->SetMipmaps(true);
      }
    } else if (key == "detailScale") {
      ok = value.is_number() && value.get<float>() > 0;
      if (ok) m->detailScale = value.get<float>();
    } else if (key == "detailStrength") {
      ok = value.is_number() && value.get<float>() >= 0;
      // Too large is clamped but negative is refused: 1.5 becomes 1, while -0.1 rejects the
      // material.
      if (ok) m->detailStrength = std::min(value.get<float>(), 1.0f);
    } else if (key == "transparent" || key == "additive" || key == "lit") {
      ok = value.is_boolean();
      // The nested choice yields the field itself, not a copy, so the assignment lands in the
      // matching flag.
      if (ok) (key == "transparent" ? m->transparent : key == "additive" ? m->additive : m->lit) = value.get<bool>();
    } else if (key == "name") {
      ok = value.is_string();
      if (ok) m->name = value.get<std::string>();
    } else {
      log::Warning("unknown material key " + key + " in " + std::string(label));
      // An unknown key costs only a warning; a bad value for a known key discards everything read
      // so far.
      continue;
    }
    if (!ok) {
      log::Warning("bad value for material " + key + " in " + std::string(label) + ": " + value.dump());
      return nullptr;
    }
  }
  return m;
}

// An inline template value as JSON text goes through the same reader.
MaterialPtr FromText(const std::string& text, std::string_view label) {
  // With exceptions turned off, bad syntax gives a discarded value, which has to be tested before
  // use.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return nullptr;
  return FromJson(j, label);
}

}  // namespace

bool IsMainColor(std::string_view name) { return name == kMainColor || name == kMainColorAlias; }

void PropertySet::SetColor(std::string_view name, const glm::vec4& c) {
  if (auto* v = Find(colors_, name)) *v = c;
  else colors_.emplace_back(std::string(name), c);
}
std::optional<glm::vec4> PropertySet::FindColor(std::string_view name) const {
  if (const auto* v = Find(colors_, name)) return *v;
  return std::nullopt;
}
void PropertySet::SetTexture(std::string_view name, TexturePtr t) {
  if (auto* v = Find(textures_, name)) *v = std::move(t);
  else textures_.emplace_back(std::string(name), std::move(t));
}
std::optional<TexturePtr> PropertySet::FindTexture(std::string_view name) const {
  if (const auto* v = Find(textures_, name)) return *v;
  return std::nullopt;
}
void PropertySet::Clear() {
  colors_.clear();
  textures_.clear();
}

void Material::SetColor(std::string_view name, const glm::vec4& c) {
  // Both main names write the same field, so the extra list never holds either of them.
  if (IsMainColor(name)) color = c;
  else extra_.SetColor(name, c);
}
glm::vec4 Material::GetColor(std::string_view name) const {
  if (IsMainColor(name)) return color;
  return extra_.FindColor(name).value_or(glm::vec4(0));
}
bool Material::HasColor(std::string_view name) const { return IsMainColor(name) || extra_.FindColor(name); }
void Material::SetTexture(std::string_view name, TexturePtr t) {
  if (name == kMainTexture) texture = std::move(t);
  else extra_.SetTexture(name, std::move(t));
}
TexturePtr Material::GetTexture(std::string_view name) const {
  if (name == kMainTexture) return texture;
  return extra_.FindTexture(name).value_or(nullptr);
}

std::optional<glm::vec4> PropertyBlock::MainColor() const {
  // Unlike a material, a block stores the two names as separate entries. When both are set,
  // kMainColor wins, whichever was set last.
  if (auto c = FindColor(kMainColor)) return c;
  return FindColor(kMainColorAlias);
}

MaterialPtr LoadMaterial(std::string_view resourcePath) {
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  const std::filesystem::path file = ResourceFile(resourcePath, ".json");
  std::optional<std::vector<uint8_t>> bytes;
  if (!file.empty()) bytes = ReadFile(file);
  if (!bytes) {
    log::Warning("material " + std::string(resourcePath) + " not found");
    return nullptr;
  }
  MaterialPtr m = FromText(std::string(bytes->begin(), bytes->end()), resourcePath);
  if (!m) {
    log::Warning("material " + std::string(resourcePath) + " is not valid");
    return nullptr;
  }
  // Only successes are cached, so a missing or invalid file is looked up and warned about again at
  // the next request.
  cache.emplace(std::string(resourcePath), m);
  return m;
}

// Materials already handed out stay alive with their holders, but a later load of the same path
// makes a new object that they do not share.
void ClearMaterialCache() { Cache().clear(); }

const MaterialPtr& DefaultMaterial() {
  static const MaterialPtr m = [] {
    auto d = std::make_shared<Material>();
    d->name = "Default";
    return d;
  }();
  return m;
}

const MaterialPtr& DefaultTransparentMaterial() {
  static const MaterialPtr m = [] {
    auto d = std::make_shared<Material>();
    d->name = "DefaultTransparent";
    d->transparent = true;
    d->lit = false;
    return d;
  }();
  return m;
}

}  // namespace platform::render

namespace platform {
bool FieldTraits<std::shared_ptr<render::Material>>::Read(const FieldValue& v,
                                                          std::shared_ptr<render::Material>& out, FieldContext&) {
  if (field_value::IsNull(v)) {
    out.reset();
    return true;
  }
  if (field_value::IsObject(v)) {
    // A bad inline object leaves `out` untouched, while the path branch below assigns first, so a
    // failed load leaves it null.
    auto m = render::FromText(field_value::Text(v), "inline material");
    if (!m) return false;
    out = std::move(m);
    return true;
  }
  std::string path;
  if (!field_value::GetString(v, path)) return false;
  out = render::LoadMaterial(path);
  return out != nullptr;
}
}  // namespace platform
