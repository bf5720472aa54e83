/*
 * Keeps one ComponentType table per C++ type and answers lookups in it. Tables are made on first
 * request and owned by a registry. Searches for fields, handlers and ancestry climb from a type
 * through its declared base, so a derived entry hides a base one of the same name.
 */
#include "platform/scene/component_type.h"

#include <map>

namespace platform {
namespace {

struct Registry {
  std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
  std::map<std::string, ComponentType*, std::less<>> byName;
};

// Built on first use, since static registrars in other source files may call in before this file's
// statics exist.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

const FieldFn* ComponentType::FindField(std::string_view name) const {
  for (const ComponentType* t = this; t; t = t->Base()) {
    auto it = t->fields_.find(name);
    if (it != t->fields_.end()) return &it->second;
  }
  return nullptr;
}

const HandlerFn* ComponentType::FindHandler(std::string_view name) const {
  for (const ComponentType* t = this; t; t = t->Base()) {
    auto it = t->handlers_.find(name);
    if (it != t->handlers_.end()) return &it->second;
  }
  return nullptr;
}

const ComponentType* ComponentType::Base() const {
  if (!hasBase_) return nullptr;
  // A base that was not registered gets an empty table here, which ends the climb.
  return &component_registry::ForType(base_);
}

bool ComponentType::IsA(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->Base())
    if (t == &other) return true;
  return false;
}

namespace component_registry {

ComponentType& ForType(std::type_index type, std::string_view fallbackName) {
  Registry& r = registry();
  auto it = r.byType.find(type);
  if (it == r.byType.end()) {
    auto t = std::make_unique<ComponentType>(std::string(fallbackName.empty() ? type.name() : fallbackName));
    it = r.byType.emplace(type, std::move(t)).first;
  }
  ComponentType* t = it->second.get();
  // Also runs for a table that already exists: one made earlier without a name becomes findable
  // here, and a reused name points to the latest type.
  if (!fallbackName.empty()) r.byName[std::string(fallbackName)] = t;
  return *t;
}

const ComponentType* ByName(std::string_view name) {
  Registry& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

}  // namespace component_registry

ComponentType& ComponentTypeOf(std::type_index type, std::string_view fallbackName) {
  return component_registry::ForType(type, fallbackName);
}

}  // namespace platform
