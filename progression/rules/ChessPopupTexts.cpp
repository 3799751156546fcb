/*
 * Builds the popup texts from two tables of translation keys that share one order, knight to king.
 * Both explanation builders turn their value into an index held to the five kinds, while the
 * new-item lookup gives nothing for a value outside them.
 */
#include "progression/rules/ChessPopupTexts.h"

#include <algorithm>
#include <array>

namespace progression {
namespace {

constexpr std::array<const char*, ChessPopupTexts::PieceKinds> Names = {
    "Chess.knight", "Chess.rook", "Chess.bishop", "Chess.queen", "Chess.king"};
constexpr std::array<const char*, ChessPopupTexts::PieceKinds> Upgraded = {
    "Chess.extraknight", "Chess.extrarook", "Chess.extrabishop", "Chess.extraqueen", "Chess.extraking"};

int Clamp(int index) { return std::clamp(index, 0, ChessPopupTexts::PieceKinds - 1); }

}  // namespace

std::string ChessPopupTexts::NameKey(int chessType, bool upgraded) {
  const auto index = static_cast<std::size_t>(Clamp(chessType - 1));
  return upgraded ? Upgraded[index] : Names[index];
}

ChessPopupTexts::Explanation ChessPopupTexts::ForRevealed(int chessType) {
  // Only the picture and the name are clamped, not the numbers: type 2 gives picture 1, "+ 120"
  // and 20.
  return {Clamp(chessType - 1), "+ " + std::to_string(100 + 10 * chessType), NameKey(chessType, false),
          10 * chessType};
}

ChessPopupTexts::Explanation ChessPopupTexts::ForMerged(int newValue, int bonusPercent) {
  // Two merged values share each picture, the even one upgraded: 8 gives (8 - 3) / 2 = 2, hence
  // "Chess.extrabishop".
  const int index = Clamp((newValue - 3) / 2);
  return {index, "+" + std::to_string(bonusPercent), NameKey(index + 1, newValue % 2 == 0),
          bonusPercent - 100};
}

std::optional<std::string> ChessPopupTexts::NewItemNameKey(int value) {
  if (value < 1 || value > PieceKinds) return std::nullopt;
  return std::string(Names[static_cast<std::size_t>(value - 1)]);
}

}  // namespace progression
