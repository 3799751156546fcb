/*
 * Applies drawn lines to the board, holding the centers' states as bit sets. A line leaves
 * available_ and covers the sides it touches; ApplyLine then moves newly full centers into
 * clicked_ and waiting_ and out of hidden_. SetState and FastActivate set the states after that,
 * while CompletableBy predicts completions without changing anything.
 */
#include "board/rules/Board.h"

#include <cassert>

#include "board/rules/CenterValue.h"

namespace board {

// lattice_ is declared before available_, so the line count comes from the lattice just chosen.
Board::Board(bool longRope)
    : lattice_(&Lattice::Get(longRope)), available_(LineSet::FirstN(lattice_->LineCount())) {}

// Only the geometry and the legal lines change; covered sides, center states and the line count
// stay.
void Board::SetLongRope() {
  lattice_ = &Lattice::Get(true);
  available_ = LineSet::FirstN(lattice_->LineCount());
}

bool Board::CanPlaceLine(int nodeA, int nodeB) const {
  const auto line = lattice_->FindLine(nodeA, nodeB);
  return line && available_.Contains(*line);
}

std::optional<CenterSet> Board::CreateLine(int nodeA, int nodeB) {
  const auto line = lattice_->FindLine(nodeA, nodeB);
  if (!line || !available_.Contains(*line)) return std::nullopt;
  return ApplyLine(*line);
}

void Board::CoverSides(const Lattice::Line& line) {
  const int count = line.touchCount;
  std::uint64_t full = full_.Bits();
  for (int t = 0; t < count; ++t) {
    const Lattice::Touch touch = line.touches[t];
    const std::uint8_t sides = sides_[touch.center] | touch.sideBit;
    sides_[touch.center] = sides;
    // The comparison yields 1 or 0, which avoids a branch: sides 0b011 with side bit 0b100 make
    // 0b111 and set the center's bit, while 0b001 with 0b100 sets nothing.
    full |= std::uint64_t{sides == kAllSides} << touch.center;
  }
  full_ = CenterSet(full);
}

void Board::AddIntermediateLines(int line) {
  // Checked in debug builds only, so callers must know the line is available; CreateLine tests it
  // first.
  assert(available_.Contains(line));
  available_.Erase(line);
  ++totalMatches_;
  CoverSides(lattice_->LineAt(line));
}

CenterSet Board::ApplyLine(int line) {
  AddIntermediateLines(line);
  // A ready center that is already activated stays open, as the game leaves it.
  const CenterSet completed = full_ - clicked_ - activated_;
  // full_ keeps completed centers, so clicked_ is what stops a later line from completing them
  // again.
  clicked_ = clicked_ | completed;
  waiting_ = waiting_ | completed;
  // The reveal of a completed hidden center shows its operation.
  hidden_ = hidden_ - completed;
  return completed;
}

// Exactly two of three sides: masks 0b011, 0b101 and 0b110 (no popcount instruction on the base target).
bool Board::AlmostReady(int center) const { return (0b0110'1000u >> sides_[center]) & 1u; }

CenterList Board::CompletableBy(int line, CenterSet excluded) const {
  const CenterSet taken = waiting_ | activated_ | excluded;
  CenterList result;
  const Lattice::Line& l = lattice_->LineAt(line);
  for (int t = 0; t < l.touchCount; ++t) {
    const Lattice::Touch touch = l.touches[t];
    // The covered sides must be exactly the other two: for side bit 0b100 only 0b011 passes, not
    // 0b001 or 0b111.
    if (!taken.Contains(touch.center) && sides_[touch.center] == (kAllSides ^ touch.sideBit))
      result.PushBack(touch.center);
  }
  return result;
}

void Board::SetOperation(int center, OperationType type, Random& values, CenterStrength strength) {
  SetOperation(center, type, DrawCenterValue(type, strength, values, cells_[center].value), strength);
}

void Board::SetOperation(int center, OperationType type, float value, CenterStrength strength) {
  Cell& cell = cells_[center];
  cell.operation = type;
  cell.value = value;
  cell.strength = strength;
}

CenterState Board::State(int center) const {
  if (activated_.Contains(center)) return CenterState::Activated;
  if (waiting_.Contains(center)) return CenterState::WaitingForClick;
  return CenterState::Empty;
}

void Board::SetState(int center, CenterState state) {
  // Clearing both bits first keeps a center in at most one of the two sets; Empty means it is in
  // neither.
  waiting_.Erase(center);
  activated_.Erase(center);
  if (state == CenterState::WaitingForClick) waiting_.Insert(center);
  if (state == CenterState::Activated) activated_.Insert(center);
}

void Board::FastActivate(int center, bool isAi) {
  SetState(center, CenterState::Activated);
  cells_[center].owner = isAi ? User::AI : User::Player;
}

}  // namespace board
