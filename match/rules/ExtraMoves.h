#pragma once

namespace match::rules {

// Extra moves owed to whichever side moves next: earned by AdditionalMove
// centers (either side) and by the extra-move booster, taken one at a time
// while both sides still have pieces.
class ExtraMoves {
 public:
  struct Completion {
    bool shouldSwitchPlayer = true;
    // The extra-move label shows this count (before the decrement); 0 hides it.
    int labelCount = 0;
  };

  void Add() { ++additionalMoves_; }
  // The end of a move: with an extra move owed and pieces on both sides the
  // same side moves again.
  Completion HandleMoveCompletion(bool bothHavePieces);
  int GetAdditionalMoves() const { return additionalMoves_; }

 private:
  int additionalMoves_ = 0;
};

}  // namespace match::rules
