#include "board/rules/Board.h"

#include <bit>
#include <cassert>

#include "board/rules/CenterValue.h"

namespace board {

Board::Board(bool longRope)
    : lattice_(&Lattice::Get(longRope)), available_(LineSet::FirstN(lattice_->LineCount())) {}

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
  for (int t = 0; t < line.touchCount; ++t) {
    const Lattice::Touch touch = line.touches[t];
    sides_[touch.center] |= touch.sideBit;
    if (sides_[touch.center] == kAllSides) full_.Insert(touch.center);
  }
}

void Board::AddIntermediateLines(int line) {
  assert(available_.Contains(line));
  available_.Erase(line);
  ++totalMatches_;
  CoverSides(lattice_->LineAt(line));
}

CenterSet Board::ApplyLine(int line) {
  AddIntermediateLines(line);
  CenterSet completed;
  for (int center : full_ - clicked_) {
    if (cells_[center].state == CenterState::Activated) continue;  // stays open, as the game does
    cells_[center].state = CenterState::WaitingForClick;
    completed.Insert(center);
  }
  clicked_ = clicked_ | completed;
  // The reveal of a completed hidden center shows its operation.
  hidden_ = hidden_ - completed;
  return completed;
}

bool Board::AlmostReady(int center) const { return std::popcount(sides_[center]) == 2; }

CenterList Board::CompletableBy(int line) const {
  CenterList result;
  const Lattice::Line& l = lattice_->LineAt(line);
  for (int t = 0; t < l.touchCount; ++t) {
    const Lattice::Touch touch = l.touches[t];
    if (cells_[touch.center].state == CenterState::Empty && sides_[touch.center] == (kAllSides ^ touch.sideBit))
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

void Board::FastActivate(int center, bool isAi) {
  cells_[center].state = CenterState::Activated;
  cells_[center].owner = isAi ? User::AI : User::Player;
}

}  // namespace board
