// Bit operators for an enum class that names a set of options, so that a
// set reads kDay | kMonth rather than a mask like 3, and stays a type of
// its own that no plain integer converts to by accident.
#pragma once

#include <type_traits>

namespace vardex {

// An enum class opts in with
//   template <> inline constexpr bool kIsFlagSet<TMyOption> = true;
template <typename E>
inline constexpr bool kIsFlagSet = false;

template <typename E>
concept FlagSet = std::is_enum_v<E> && kIsFlagSet<E>;

template <FlagSet E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(static_cast<U>(a) | static_cast<U>(b)));
}

template <FlagSet E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(static_cast<U>(a) & static_cast<U>(b)));
}

template <FlagSet E>
constexpr E operator~(E a) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(~static_cast<U>(a)));
}

template <FlagSet E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}

template <FlagSet E>
constexpr E& operator&=(E& a, E b) {
  return a = a & b;
}

// Whether the set holds any of the flags given.
template <FlagSet E>
constexpr bool Has(E set, E flags) {
  return static_cast<std::underlying_type_t<E>>(set & flags) != 0;
}

}  // namespace vardex
