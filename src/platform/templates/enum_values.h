#pragma once
// Which numbers name an enumerator of an enumeration, found at compile
// time: the compiler spells a template argument that is an enumerator by
// its name ("Kind::Box") and any other value of the type as a cast
// ("(Kind)7"). Template fields of an enumeration type take only named
// values, so a stray number in a file never indexes past a table that the
// enumeration sizes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform::enum_values {

// The numbers looked at. Every enumeration that a template sets lies
// inside (the game's reach -1 … 333); a value outside counts as unnamed.
inline constexpr int64_t kLowest = -128;
inline constexpr int64_t kHighest = 511;

namespace detail {

#if !defined(__GNUC__) && !defined(__clang__)
#error "enum_values needs __PRETTY_FUNCTION__ (GCC or Clang)"
#endif

constexpr bool IdentifierChar(char c) {
  return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

template <auto V>
constexpr bool Named() {
  // GCC: "... [with auto V = Kind::Box]", Clang: "... [V = Kind::Box]";
  // an unnamed value ends in its number: "(Kind)7", "(Kind)-1".
  constexpr std::string_view f = __PRETTY_FUNCTION__;
  size_t end = f.size();
  while (end > 0 && !IdentifierChar(f[end - 1])) --end;
  size_t begin = end;
  while (begin > 0 && IdentifierChar(f[begin - 1])) --begin;
  return begin < end && !(f[begin] >= '0' && f[begin] <= '9');
}

template <class E>
constexpr int64_t First() {
  using U = std::underlying_type_t<E>;
  return std::max<int64_t>(kLowest, static_cast<int64_t>(std::numeric_limits<U>::min()));
}

template <class E>
constexpr int64_t Last() {
  using U = std::underlying_type_t<E>;
  if constexpr (static_cast<uint64_t>(std::numeric_limits<U>::max()) > static_cast<uint64_t>(kHighest))
    return kHighest;
  else
    return static_cast<int64_t>(std::numeric_limits<U>::max());
}

template <class E, size_t... I>
constexpr std::array<bool, sizeof...(I)> Table(std::index_sequence<I...>) {
  return {Named<static_cast<E>(First<E>() + static_cast<int64_t>(I))>()...};
}

template <class E>
inline constexpr auto kNamed = Table<E>(std::make_index_sequence<static_cast<size_t>(Last<E>() - First<E>() + 1)>());

}  // namespace detail

// True when `value` is the number of one of E's enumerators.
template <class E>
  requires std::is_enum_v<E>
constexpr bool IsNamed(int64_t value) {
  constexpr auto& named = detail::kNamed<E>;
  static_assert([] {
    for (bool n : detail::kNamed<E>)
      if (n) return true;
    return false;
  }(), "no enumerator between kLowest and kHighest: widen the range");
  if (value < detail::First<E>() || value > detail::Last<E>()) return false;
  return named[static_cast<size_t>(value - detail::First<E>())];
}

}  // namespace platform::enum_values
