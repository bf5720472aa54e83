#pragma once
// What a template gives a field: an opaque JSON value read through the
// functions below (the JSON library stays inside the loader's .cpp), and
// the traits that turn it into the field's C++ type.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/handle.h"
#include "platform/templates/enum_values.h"

namespace platform {

class Object;
class Transform;
class Component;

struct FieldValue;  // defined by the template loader

namespace field_value {
bool IsNull(const FieldValue& v);
bool GetBool(const FieldValue& v, bool& out);
bool GetNumber(const FieldValue& v, double& out);
bool GetInt64(const FieldValue& v, int64_t& out);
bool GetString(const FieldValue& v, std::string& out);
bool IsArray(const FieldValue& v);
size_t ArraySize(const FieldValue& v);
const FieldValue* ArrayItem(const FieldValue& v, size_t i);
bool IsObject(const FieldValue& v);
const FieldValue* Member(const FieldValue& v, std::string_view key);
// One half of a pair a file writes as [first, second] or as
// {"<first key>": first, "<second key>": second}: item `index` of a
// two-item array, else the member `key`; null when there is none.
inline const FieldValue* PairPart(const FieldValue& v, size_t index, std::string_view key) {
  if (IsArray(v)) return ArraySize(v) == 2 ? ArrayItem(v, index) : nullptr;
  return Member(v, key);
}
// For log lines: cut short.
std::string Dump(const FieldValue& v);
// The whole value as JSON text, for readers that parse it themselves; empty
// for a value nested too deep to write out.
std::string Text(const FieldValue& v);
}  // namespace field_value

// Resolves references while a template is instantiated.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // A path relative to the template's root ("" or "." is the root itself,
  // "A/B" a descendant); "/A/B" is a path from the scene's roots.
  virtual Object* ResolveObject(std::string_view path) = 0;
  // A reader refusing a value may say why; the loader's warning adds it.
  virtual void Explain(std::string_view why) { (void)why; }
};

// A resource path of another template ("Particles/PAR_Flash").
struct TemplateRef {
  std::string path;
  bool Empty() const { return path.empty(); }
  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

template <class T, class = void>
struct FieldTraits;  // no reader for this type

template <>
struct FieldTraits<bool> {
  static bool Read(const FieldValue& v, bool& out, FieldContext&) {
    double d;
    if (field_value::GetBool(v, out)) return true;
    if (field_value::GetNumber(v, d)) {
      out = d != 0;
      return true;
    }
    return false;
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const FieldValue& v, T& out, FieldContext&) {
    int64_t i;
    if (!field_value::GetInt64(v, i)) return false;
    if constexpr (std::is_signed_v<T>) {
      if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          i > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return false;
    } else {
      if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        return false;
    }
    out = static_cast<T>(i);
    return true;
  }
};

// An enumeration from its number. Only the numbers of its enumerators are
// taken: code indexes tables with these values.
template <class E>
  requires std::is_enum_v<E>
bool ReadEnumNumber(const FieldValue& v, E& out, FieldContext& ctx) {
  int64_t raw;
  if (!field_value::GetInt64(v, raw)) return false;
  if (!enum_values::IsNamed<E>(raw)) {
    ctx.Explain("not a value of the enumeration, the field keeps its default");
    return false;
  }
  out = static_cast<E>(raw);
  return true;
}

// An enumeration from one of the names a file spells it by. Anything but a
// listed name fails and leaves `out` as it was.
template <class E, size_t N>
  requires std::is_enum_v<E>
bool ReadEnumName(const FieldValue& v, E& out, const std::pair<const char*, E> (&names)[N]) {
  std::string name;
  if (!field_value::GetString(v, name)) return false;
  for (const auto& [n, e] : names)
    if (name == n) {
      out = e;
      return true;
    }
  return false;
}

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Read(const FieldValue& v, T& out, FieldContext& ctx) { return ReadEnumNumber(v, out, ctx); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const FieldValue& v, T& out, FieldContext&) {
    double d;
    if (!field_value::GetNumber(v, d)) return false;
    out = static_cast<T>(d);
    return true;
  }
};

template <>
struct FieldTraits<std::string> {
  static bool Read(const FieldValue& v, std::string& out, FieldContext&) {
    return field_value::GetString(v, out);
  }
};

template <>
struct FieldTraits<TemplateRef> {
  static bool Read(const FieldValue& v, TemplateRef& out, FieldContext&) {
    if (field_value::IsNull(v)) {
      out.path.clear();
      return true;
    }
    return field_value::GetString(v, out.path);
  }
};

namespace detail {
template <int N>
inline bool ReadFloats(const FieldValue& v, float* out) {
  if (field_value::ArraySize(v) != N) return false;
  for (int i = 0; i < N; ++i) {
    double d;
    if (!field_value::GetNumber(*field_value::ArrayItem(v, i), d)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}
}  // namespace detail

template <>
struct FieldTraits<glm::vec2> {
  static bool Read(const FieldValue& v, glm::vec2& out, FieldContext&) {
    return detail::ReadFloats<2>(v, &out.x);
  }
};
template <>
struct FieldTraits<glm::vec3> {
  static bool Read(const FieldValue& v, glm::vec3& out, FieldContext&) {
    return detail::ReadFloats<3>(v, &out.x);
  }
};
// Colours and other 4-vectors; a colour may leave out alpha (then 1).
template <>
struct FieldTraits<glm::vec4> {
  static bool Read(const FieldValue& v, glm::vec4& out, FieldContext&) {
    if (field_value::ArraySize(v) == 3) {
      out.w = 1;
      return detail::ReadFloats<3>(v, &out.x);
    }
    return detail::ReadFloats<4>(v, &out.x);
  }
};

// A field naming a shared resource by its path: null clears it, a path that
// does not load is a bad value.
template <class Ptr, class Loader>
bool ReadByResourcePath(const FieldValue& v, Ptr& out, Loader&& load) {
  if (field_value::IsNull(v)) {
    out.reset();
    return true;
  }
  std::string path;
  if (!field_value::GetString(v, path)) return false;
  out = load(path);
  return out != nullptr;
}

template <class T>
struct FieldTraits<std::vector<T>> {
  static bool Read(const FieldValue& v, std::vector<T>& out, FieldContext& ctx) {
    if (!field_value::IsArray(v)) return false;
    std::vector<T> items(field_value::ArraySize(v));
    for (size_t i = 0; i < items.size(); ++i)
      if (!FieldTraits<T>::Read(*field_value::ArrayItem(v, i), items[i], ctx)) return false;
    out = std::move(items);
    return true;
  }
};

// Whole or not at all, like the vector: a bad item leaves the field as it was.
template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static bool Read(const FieldValue& v, std::array<T, N>& out, FieldContext& ctx) {
    if (field_value::ArraySize(v) != N) return false;
    std::array<T, N> items = out;
    for (size_t i = 0; i < N; ++i)
      if (!FieldTraits<T>::Read(*field_value::ArrayItem(v, i), items[i], ctx)) return false;
    out = std::move(items);
    return true;
  }
};

}  // namespace platform
