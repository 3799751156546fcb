#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <span>

#include "board/rules/LineSet.h"

namespace match::rules {

// One candidate line as the board's move listing, the evaluator and the bot
// pass it around: its two end nodes (lattice node indices) and the opponent's
// stack minus the mover's after the centers the line would complete now are
// applied for the mover. Lower is better for the mover.
struct Move {
  int StartNode = -1;
  int EndNode = -1;
  std::int64_t AfterMoveDifference = 0;
  // Further properties that nothing reads; they keep their defaults.
  std::int32_t MovePriority = 0;
  bool IsOvertaking = false;
  bool PlayerCanOvertakeBack = false;

  Move() = default;
  Move(int startNode, int endNode, std::int64_t afterMoveDifference)
      : StartNode(startNode), EndNode(endNode), AfterMoveDifference(afterMoveDifference) {}

  friend bool operator==(const Move&, const Move&) = default;
};

// A list of candidates with room for every line of the board, so listing the
// moves of a turn never allocates.
class MoveList {
 public:
  static constexpr int kCapacity = board::LineSet::kCapacity;

  void PushBack(const Move& move) {
    assert(size_ < kCapacity);
    items_[static_cast<std::size_t>(size_++)] = move;
  }
  void Clear() { size_ = 0; }
  int Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  const Move& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }

  std::span<Move> Span() { return {items_.data(), static_cast<std::size_t>(size_)}; }
  std::span<const Move> Span() const { return {items_.data(), static_cast<std::size_t>(size_)}; }
  const Move* begin() const { return items_.data(); }
  const Move* end() const { return items_.data() + size_; }

 private:
  std::array<Move, kCapacity> items_{};
  int size_ = 0;
};

}  // namespace match::rules
