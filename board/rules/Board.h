#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "board/rules/CenterList.h"
#include "board/rules/CenterSet.h"
#include "board/rules/CenterState.h"
#include "board/rules/CenterStrength.h"
#include "board/rules/Lattice.h"
#include "board/rules/LineSet.h"
#include "board/rules/OperationType.h"
#include "board/rules/Random.h"
#include "board/rules/User.h"

namespace board {

// The state of one match's board: which lines may still be drawn, which sides of
// every center are covered, and each center's deal, state and owner. A small
// plain value (no heap), so the bot and the simulator copy it freely; the
// geometry lives in the shared Lattice. Nodes, centers and lines are indices
// into that lattice.
class Board {
 public:
  explicit Board(bool longRope = false);

  const Lattice& GetLattice() const { return *lattice_; }
  bool LongRope() const { return lattice_->LongRope(); }
  // Lines of distance 4 become legal too; the list is rebuilt from scratch, so
  // lines already drawn become legal again.
  void SetLongRope();

  // --- lines -------------------------------------------------------------
  LineSet AvailableLines() const { return available_; }
  bool CanPlaceLine(int nodeA, int nodeB) const;
  // Draws the line between two nodes: covers its unit segments and returns the
  // centers it completed, in creation order; they wait for a piece, and a
  // hidden one among them is revealed (read Hidden() first to animate that).
  // An unavailable pair is refused (nullopt) and changes nothing.
  std::optional<CenterSet> CreateLine(int nodeA, int nodeB);
  // The fast path of CreateLine for a line known to be available.
  CenterSet ApplyLine(int line);
  // Covers the line's unit segments and takes it off the list without
  // completing anything (the balancing simulator completes centers its own way).
  void AddIntermediateLines(int line);
  // Lines drawn so far; each new rope floats a little above the previous ones.
  int TotalMatches() const { return totalMatches_; }

  // --- centers -----------------------------------------------------------
  // Centers not yet completed by a line, in creation order.
  CenterSet Centers() const { return CenterSet(kAllCenters) - clicked_; }
  CenterSet Clicked() const { return clicked_; }
  CenterSet Hidden() const { return hidden_; }
  // Centers whose three sides are covered.
  CenterSet Ready() const { return full_; }
  CenterSet Waiting() const { return waiting_; }
  CenterSet Activated() const { return activated_; }

  std::uint8_t SidesReady(int center) const { return sides_[center]; }
  bool IsReady(int center) const { return sides_[center] == kAllSides; }
  bool AlmostReady(int center) const;
  bool IsClicked(int center) const { return clicked_.Contains(center); }
  bool IsHidden(int center) const { return hidden_.Contains(center); }
  CenterState State(int center) const;
  OperationType Operation(int center) const { return cells_[center].operation; }
  CenterStrength Strength(int center) const { return cells_[center].strength; }
  float Value(int center) const { return cells_[center].value; }
  User Owner(int center) const { return cells_[center].owner; }

  // Centers the line would complete now (empty, two sides covered, the third
  // on the line), in the line's touch order, leaving out `excluded` (the
  // centers a move under evaluation already takes); the board is not changed.
  CenterList CompletableBy(int line, CenterSet excluded = {}) const;

  // Gives the center an operation and strength with a value drawn from `values`.
  void SetOperation(int center, OperationType type, Random& values, CenterStrength strength);
  // Gives the center an operation with a known value (the shuffle's re-deal).
  void SetOperation(int center, OperationType type, float value, CenterStrength strength);
  void MakeHidden(int center) { hidden_.Insert(center); }
  void SetState(int center, CenterState state);
  void SetOwner(int center, User owner) { cells_[center].owner = owner; }
  // Activates at once and marks the owner (a revive activates waiting centers so).
  void FastActivate(int center, bool isAi);

 private:
  static constexpr std::uint8_t kAllSides = 0b111;
  static constexpr std::uint64_t kAllCenters = (std::uint64_t{1} << Lattice::kCenterCount) - 1;

  struct Cell {
    float value = 1.0f;
    OperationType operation = OperationType::Add;
    CenterStrength strength = CenterStrength::Low;
    User owner = User::None;
  };

  void CoverSides(const Lattice::Line& line);

  const Lattice* lattice_;
  LineSet available_;
  CenterSet clicked_;
  CenterSet full_;
  CenterSet hidden_;
  // The centers' states as sets, so that drawing a line needs no branches.
  CenterSet waiting_;
  CenterSet activated_;
  int totalMatches_ = 0;
  std::array<std::uint8_t, Lattice::kCenterCount> sides_{};
  std::array<Cell, Lattice::kCenterCount> cells_{};
};

}  // namespace board
