#pragma once
// One table per component type: how to make it, which fields a template may
// set, and which handlers can be called by name (notifications, animation
// events, timed calls). Each type fills its table in its own source file:
//
//   PLATFORM_COMPONENT(clEngine) {
//     b.Field("pPlayer", &clEngine::pPlayer);
//     b.Handler("NTF_GLB_PAUSE_ANIMATIONS", &clEngine::NTF_GLB_PAUSE_ANIMATIONS);
//   }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/templates/field_refs.h"
#include "platform/templates/field_value.h"

namespace platform {

using HandlerFn = std::function<void(Component&, Payload)>;
using FieldFn = std::function<bool(Component&, const FieldValue&, FieldContext&)>;

class ComponentType {
 public:
  explicit ComponentType(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  bool CanCreate() const { return static_cast<bool>(create_); }
  std::unique_ptr<Component> Create() const { return create_ ? create_() : nullptr; }
  const FieldFn* FindField(std::string_view name) const;
  const HandlerFn* FindHandler(std::string_view name) const;
  // True when this type is `other` or derives from it (as declared with Base).
  bool IsA(const ComponentType& other) const;
  const ComponentType* Base() const;

  void SetFactory(std::function<std::unique_ptr<Component>()> f) { create_ = std::move(f); }
  void AddField(std::string name, FieldFn fn) { fields_[std::move(name)] = std::move(fn); }
  void AddHandler(std::string name, HandlerFn fn) { handlers_[std::move(name)] = std::move(fn); }
  void SetBase(std::type_index base) { base_ = base; hasBase_ = true; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The per-frame hooks the class overrides (all, when nobody said).
  uint8_t Hooks() const { return hooks_; }
  void SetHooks(uint8_t hooks) { hooks_ = hooks; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string name_;
  std::function<std::unique_ptr<Component>()> create_;
  std::unordered_map<std::string, FieldFn, Hash, std::equal_to<>> fields_;
  std::unordered_map<std::string, HandlerFn, Hash, std::equal_to<>> handlers_;
  std::type_index base_ = typeid(void);
  bool hasBase_ = false;
  uint8_t hooks_ = scene_detail::kHookAll;
};

namespace component_registry {
// The table of a C++ type, made on first use (unregistered types get an
// empty one named after the type).
ComponentType& ForType(std::type_index type, std::string_view fallbackName = {});
const ComponentType* ByName(std::string_view name);
}  // namespace component_registry

template <class T>
class ComponentBinder {
 public:
  explicit ComponentBinder(ComponentType& type) : type_(type) {}

  template <class B>
  void Base() {
    static_assert(std::is_base_of_v<B, T>);
    type_.SetBase(typeid(B));
  }

  // A field reached through a member pointer.
  template <class F, class C>
  void Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    type_.AddField(std::move(name), [member](Component& c, const FieldValue& v, FieldContext& ctx) {
      return FieldTraits<F>::Read(v, static_cast<T&>(c).*member, ctx);
    });
  }
  // A field reached through an accessor, for members of nested records:
  //   b.Field("pFolder.pPlayers", [](clPlayfield& p) -> auto& { return p.pFolder.pPlayers; });
  template <class Access>
    requires std::is_invocable_v<Access, T&>
  void Field(std::string name, Access access) {
    type_.AddField(std::move(name), [access](Component& c, const FieldValue& v, FieldContext& ctx) {
      auto& ref = access(static_cast<T&>(c));
      return FieldTraits<std::remove_reference_t<decltype(ref)>>::Read(v, ref, ctx);
    });
  }

  void Handler(std::string name, void (T::*method)()) {
    type_.AddHandler(std::move(name), [method](Component& c, Payload) { (static_cast<T&>(c).*method)(); });
  }
  template <class A>
  void Handler(std::string name, void (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    std::string label = name;
    type_.AddHandler(std::move(name), [method, label](Component& c, Payload p) {
      if (const Arg* a = p.As<Arg>()) {
        (static_cast<T&>(c).*method)(*a);
      } else if constexpr (std::is_default_constructible_v<Arg>) {
        // Called without the argument it takes (a timed call, say).
        (static_cast<T&>(c).*method)(Arg{});
      }
    });
  }

 private:
  ComponentType& type_;
};

template <class T>
struct ComponentRegistrar {
  ComponentRegistrar(const char* name, void (*bind)(ComponentBinder<T>&)) {
    ComponentType& type = component_registry::ForType(typeid(T), name);
    type.SetName(name);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      type.SetFactory([] { return std::make_unique<T>(); });
    type.SetHooks(scene_detail::HooksOf<T>());
    ComponentBinder<T> binder(type);
    bind(binder);
  }
};

}  // namespace platform

#define PLATFORM_COMPONENT_AS(T, ID, NAME)                                                    \
  static void PlatformBind_##ID(::platform::ComponentBinder<T>& b);                          \
  [[maybe_unused]] static const ::platform::ComponentRegistrar<T> platformRegistrar_##ID(   \
      NAME, &PlatformBind_##ID);                                                             \
  static void PlatformBind_##ID([[maybe_unused]] ::platform::ComponentBinder<T>& b)

#define PLATFORM_COMPONENT(T) PLATFORM_COMPONENT_AS(T, T, #T)
