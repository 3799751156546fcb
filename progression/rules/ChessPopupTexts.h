#pragma once

#include <optional>
#include <string>

namespace progression {

// The texts of the two popups of the loadout board: the explanation of a
// piece's bonus and the presentation of a newly revealed piece.
struct ChessPopupTexts {
  static constexpr int PieceKinds = 5;  // knight to king, one picture each

  struct Explanation {
    int child = 0;               // the picture shown, knight 0 to king 4
    std::string rightChessText;  // the bonus beside it
    std::string nameKey;         // translated into the piece's name
    int percent = 0;             // {1} of "Chess.willgiveyou"
  };
  // Puzzle mode, a revealed piece of value 1 (knight) to 5 (king).
  static Explanation ForRevealed(int chessType);
  // Merge mode, a merged value with its bonus percentage.
  static Explanation ForMerged(int newValue, int bonusPercent);
  // "Chess.knight" .. "Chess.king", or "Chess.extraknight" .. upgraded, by
  // chessType - 1 held to the five kinds.
  static std::string NameKey(int chessType, bool upgraded);

  static constexpr const char* WillGiveYouKey = "Chess.willgiveyou";
  static constexpr const char* BoostPerMoveKey = "Chess.boostpermove";
  // {0} of "Chess.boostpermove" for a revealed piece.
  static constexpr int BoostPerMove(int value) { return value * 10; }
  // The new piece's name key for values 1 to 5; none for any other.
  static std::optional<std::string> NewItemNameKey(int value);
};

}  // namespace progression
