#pragma once
// Integer sums and products that stop at the type's limits instead of wrapping. Saved counters
// (gold, levels, stage numbers) come back from a store the player can edit, so any of them may
// already sit next to a limit; one more reward must leave it there, not flip its sign.

#include <concepts>
#include <limits>

namespace engine {

// a + b, or the limit on the side the exact sum lies beyond.
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b < T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// a * b, or the limit on the side the exact product lies beyond.
template <std::integral T>
constexpr T SaturatingMul(T a, T b) {
    T product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < T{}) != (b < T{}) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace engine
