/*
 * Spends owed moves at a move's end; with 2 owed it shows 2 and leaves 1.
 */
#include "match/rules/ExtraMoves.h"

namespace match::rules {

ExtraMoves::Completion ExtraMoves::HandleMoveCompletion(bool bothHavePieces) {
  if (additionalMoves_ != 0 && bothHavePieces) {
    const int shown = additionalMoves_;
    --additionalMoves_;
    return {false, shown};
  }
  return {true, 0};
}

}  // namespace match::rules
