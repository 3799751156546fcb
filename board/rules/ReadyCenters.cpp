/*
 * Decides in what order the completed centers are filled. With a piece for each, they are sorted
 * by operation priority and then by falling value; with fewer pieces, a ladder from least to most
 * valuable is built and cut from the front until it fits. The input list stays unchanged, and the
 * returned flag tells the caller which way was taken.
 */
#include "board/rules/ReadyCenters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace board {

int ClaimPriority(OperationType type) {
  switch (type) {
    case OperationType::Add:
      return 0;
    case OperationType::Steal:
      return 1;
    case OperationType::Multiply:
      return 2;
    case OperationType::Divide:
      return 3;
    case OperationType::AdditionalMove:
      return 4;
    case OperationType::AdditionalChess:
      break;
  }
  return 5;
}

namespace {

CenterList ByPriority(const Board& board, CenterList source) {
  // The stable sort leaves centers equal in both priority and value in the order they came in.
  std::stable_sort(source.begin(), source.end(), [&](int a, int b) {
    const int pa = ClaimPriority(board.Operation(a)), pb = ClaimPriority(board.Operation(b));
    if (pa != pb) return pa < pb;
    return board.Value(a) > board.Value(b);
  });
  return source;
}

CenterList OfType(const Board& board, const CenterList& source, OperationType type) {
  CenterList result;
  for (int c : source)
    if (board.Operation(c) == type) result.PushBack(c);
  return result;
}

// Too few pieces: a ladder from least to most valuable, trimmed from the bottom.
CenterList ValueLadder(const Board& board, const CenterList& source, int chips, std::int64_t opponentStack) {
  CenterList result;
  // Divides and extra moves go in first, in their given order, so they are the first to be
  // trimmed.
  for (int c : source) {
    const OperationType type = board.Operation(c);
    if (type == OperationType::Divide || type == OperationType::AdditionalMove) result.PushBack(c);
  }
  const auto byValue = [&](int a, int b) { return board.Value(a) < board.Value(b); };
  CenterList adds = OfType(board, source, OperationType::Add);
  std::stable_sort(adds.begin(), adds.end(), byValue);
  CenterList multiplies = OfType(board, source, OperationType::Multiply);
  std::stable_sort(multiplies.begin(), multiplies.end(), byValue);

  std::array<float, Lattice::kCenterCount> gain{};
  CenterList steals = OfType(board, source, OperationType::Steal);
  for (int c : steals)  // nearbyint rounds halves to even in the default rounding mode
    gain[c] = std::nearbyint(board.Value(c) / 100.0f * static_cast<float>(opponentStack));
  std::stable_sort(steals.begin(), steals.end(), [&](int a, int b) { return gain[a] < gain[b]; });
  // Each steal goes before the first entry whose value exceeds its gain: 30% of a stack of 200
  // gains 60, which lands between adds of 50 and 80.
  for (int s : steals) {
    const auto above =
        std::find_if(adds.begin(), adds.end(), [&](int c) { return board.Value(c) > gain[s]; });
    adds.Insert(static_cast<int>(above - adds.begin()), s);
  }

  for (int c : adds) result.PushBack(c);
  for (int c : multiplies) result.PushBack(c);
  // Cutting from the front keeps the most valuable end: five entries and two pieces drop three. A
  // negative count is treated as zero and empties the list.
  if (result.Size() > chips) result.EraseFront(result.Size() - std::max(chips, 0));
  return result;
}

}  // namespace

ReadyCenters GetReadyCenters(const Board& board, const CenterList& completed, int chips,
                             std::int64_t opponentStack) {
  if (!completed.Empty() && chips < completed.Size())
    return {ValueLadder(board, completed, chips, opponentStack), false};
  return {ByPriority(board, completed), true};
}

}  // namespace board
