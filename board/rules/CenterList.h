/*
 * Keeps center indices in a chosen order inside a fixed array, with size_ marking how many entries
 * count. From turns an unordered CenterSet into such a list, and the editing methods shift entries
 * in place.
 */
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <initializer_list>

#include "board/rules/CenterSet.h"

namespace board {

// An ordered list of center indices with room for every center of the board;
// a plain value, so the hot paths never allocate.
class CenterList {
 public:
  // Equals the most indices a CenterSet can hold, so From cannot overflow.
  static constexpr int kCapacity = 64;

  constexpr CenterList() = default;
  constexpr CenterList(std::initializer_list<int> centers) {
    for (int c : centers) PushBack(c);
  }

  // The set's centers in ascending index, i.e. board order.
  static constexpr CenterList From(CenterSet centers) {
    CenterList list;
    for (int c : centers) list.PushBack(c);
    return list;
  }

  constexpr void PushBack(int center) {
    // The bound is checked in debug builds only; callers must leave room.
    assert(size_ < kCapacity);
    items_[size_++] = static_cast<std::uint8_t>(center);
  }
  constexpr void Insert(int position, int center) {
    assert(size_ < kCapacity && position <= size_);
    // Shifts from the back so no entry is overwritten before it is copied: inserting 9 at position
    // 1 of {4, 7} gives {4, 9, 7}.
    for (int i = size_; i > position; --i) items_[i] = items_[i - 1];
    items_[position] = static_cast<std::uint8_t>(center);
    ++size_;
  }
  // The count must lie between 0 and the size; erasing 2 from {4, 7, 9} leaves {9}.
  constexpr void EraseFront(int count) {
    for (int i = count; i < size_; ++i) items_[i - count] = items_[i];
    size_ -= count;
  }
  constexpr void Clear() { size_ = 0; }

  constexpr int Size() const { return size_; }
  constexpr bool Empty() const { return size_ == 0; }
  constexpr int operator[](int i) const { return items_[i]; }

  constexpr const std::uint8_t* begin() const { return items_.data(); }
  constexpr const std::uint8_t* end() const { return items_.data() + size_; }
  constexpr std::uint8_t* begin() { return items_.data(); }
  constexpr std::uint8_t* end() { return items_.data() + size_; }

  friend constexpr bool operator==(const CenterList& a, const CenterList& b) {
    if (a.size_ != b.size_) return false;
    // Order matters, and stale bytes past size_ are not compared.
    for (int i = 0; i < a.size_; ++i)
      if (a.items_[i] != b.items_[i]) return false;
    return true;
  }

 private:
  std::array<std::uint8_t, kCapacity> items_{};
  int size_ = 0;
};

}  // namespace board
