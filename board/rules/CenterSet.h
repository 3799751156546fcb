/*
 * Packs a set of indices into one 64-bit word, bit n standing for index n, so set operations are
 * single bitwise steps. Iteration works on a copy of the word, so changing the set inside a loop
 * does not affect that loop.
 */
#pragma once

#include <bit>
#include <cstdint>

namespace board {

// A set of center indices (at most 64) that iterates in ascending index, which
// is the centers' creation order: completed centers come out in board order.
class CenterSet {
 public:
  class Iterator {
   public:
    explicit constexpr Iterator(std::uint64_t bits) : bits_(bits) {}
    constexpr int operator*() const { return std::countr_zero(bits_); }
    constexpr Iterator& operator++() {
      // Clears the lowest set bit: 0b10100 yields 2, becomes 0b10000 and then yields 4.
      bits_ &= bits_ - 1;
      return *this;
    }
    friend constexpr bool operator==(Iterator, Iterator) = default;

   private:
    std::uint64_t bits_;
  };

  constexpr CenterSet() = default;
  explicit constexpr CenterSet(std::uint64_t bits) : bits_(bits) {}

  constexpr bool Contains(int center) const { return (bits_ >> center) & 1u; }
  // The 64-bit one is needed to reach indices above 31; an index outside 0 to 63 would make the
  // shift undefined.
  constexpr void Insert(int center) { bits_ |= std::uint64_t{1} << center; }
  constexpr void Erase(int center) { bits_ &= ~(std::uint64_t{1} << center); }
  constexpr int Count() const { return std::popcount(bits_); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr std::uint64_t Bits() const { return bits_; }

  constexpr Iterator begin() const { return Iterator(bits_); }
  // A word with no bits left is the end, so an empty set starts there.
  constexpr Iterator end() const { return Iterator(0); }

  friend constexpr bool operator==(CenterSet, CenterSet) = default;
  friend constexpr CenterSet operator&(CenterSet a, CenterSet b) { return CenterSet(a.bits_ & b.bits_); }
  friend constexpr CenterSet operator|(CenterSet a, CenterSet b) { return CenterSet(a.bits_ | b.bits_); }
  friend constexpr CenterSet operator-(CenterSet a, CenterSet b) { return CenterSet(a.bits_ & ~b.bits_); }

 private:
  std::uint64_t bits_ = 0;
};

}  // namespace board
