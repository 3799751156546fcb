#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace board {

// A set of line indices (at most 128) that iterates in ascending index, which is
// the order of the legal-line list: the bot's tie-breaks rest on it.
class LineSet {
 public:
  static constexpr int kCapacity = 128;

  class Iterator {
   public:
    // Skipping at once puts begin() on the first member, or makes it equal to end() for an empty
    // set.
    constexpr Iterator(std::array<std::uint64_t, 2> words, int word) : words_(words), word_(word) { Skip(); }
    // Must not be used at the end, where word_ is 2 and lies past the array.
    constexpr int operator*() const { return word_ * 64 + std::countr_zero(words_[word_]); }
    constexpr Iterator& operator++() {
      // Clears the lowest set bit, the one just visited: binary 1100 becomes 1000.
      words_[word_] &= words_[word_] - 1;
      Skip();
      return *this;
    }
    friend constexpr bool operator==(const Iterator& a, const Iterator& b) {
      return a.word_ == b.word_ && a.words_ == b.words_;
    }

   private:
    constexpr void Skip() {
      while (word_ < 2 && words_[word_] == 0) ++word_;
      // Equality compares the words too, so an exhausted iterator has to hold the same zeros as
      // end().
      if (word_ == 2) words_ = {0, 0};
    }
    std::array<std::uint64_t, 2> words_;
    int word_;
  };

  constexpr bool Contains(int line) const { return (words_[line >> 6] >> (line & 63)) & 1u; }
  constexpr void Insert(int line) { words_[line >> 6] |= std::uint64_t{1} << (line & 63); }
  constexpr void Erase(int line) { words_[line >> 6] &= ~(std::uint64_t{1} << (line & 63)); }
  constexpr int Count() const { return std::popcount(words_[0]) + std::popcount(words_[1]); }
  constexpr bool Empty() const { return (words_[0] | words_[1]) == 0; }

  // The first `count` lines.
  static constexpr LineSet FirstN(int count) {
    LineSet set;
    for (int i = 0; i < count; ++i) set.Insert(i);
    return set;
  }

  constexpr Iterator begin() const { return Iterator(words_, 0); }
  constexpr Iterator end() const { return Iterator({0, 0}, 2); }

  friend constexpr bool operator==(const LineSet&, const LineSet&) = default;

 private:
  std::array<std::uint64_t, 2> words_{0, 0};
};

}  // namespace board
