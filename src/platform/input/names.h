#pragma once
// The names input scripts give keys, pad buttons and axes: a table per
// enum and its two lookups.
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform::input {

// ASCII letters compared without their case, as script names are.
bool SameIgnoringCase(std::string_view a, std::string_view b);

template <class E>
struct Named {
  E value;
  std::string_view name;
};

// Nullopt for an unknown name.
template <class E, size_t N>
std::optional<E> FromName(const Named<E> (&table)[N], std::string_view name) {
  for (const Named<E>& n : table)
    if (SameIgnoringCase(n.name, name)) return n.value;
  return std::nullopt;
}

// "" for a value without a name.
template <class E, size_t N>
std::string_view NameOf(const Named<E> (&table)[N], E value) {
  for (const Named<E>& n : table)
    if (n.value == value) return n.name;
  return {};
}

}  // namespace platform::input
