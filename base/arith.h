// Division rounded toward minus infinity, as calendar arithmetic needs it:
// C++'s own `/` and `%` truncate toward zero, which puts day -1 in the wrong
// week, month or cycle.
#pragma once

#include <concepts>

namespace vardex {

// The quotient rounded down; b must be positive.
template <std::integral T>
constexpr T FloorDiv(T a, T b) {
  const T q = a / b;
  return (a % b < 0) ? q - 1 : q;
}

// The remainder of FloorDiv, from 0 to b - 1; b must be positive.
template <std::integral T>
constexpr T FloorMod(T a, T b) {
  const T r = a % b;
  return r < 0 ? r + b : r;
}

static_assert(FloorDiv(-1, 7) == -1 && FloorMod(-1, 7) == 6 && FloorDiv(13, 7) == 1 && FloorMod(14, 7) == 0);

}  // namespace vardex
