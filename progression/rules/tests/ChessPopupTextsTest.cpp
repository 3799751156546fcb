/*
 * Checks the texts shown for chess pieces: a revealed piece, a merged value and the new piece
 * screen. Revealed pieces are numbered by type, 1 to 5, while merged ones use a finer value scale
 * with plain and extra pieces.
 */
#include <gtest/gtest.h>

#include "progression/rules/ChessPopupTexts.h"
#include "progression/rules/ChessValues.h"

namespace progression {
namespace {

TEST(ChessPopupTexts, TheExplanationOfARevealedPiece) {
  struct Case {
    int chessType;
    int child;
    const char* right;
    const char* key;
    int percent;
  };
  // The child is the type less one and the percentage ten times the type. The blank after the plus
  // sign is part of the expected text here, but not for merged values.
  const Case cases[] = {{1, 0, "+ 110", "Chess.knight", 10},
                        {2, 1, "+ 120", "Chess.rook", 20},
                        {5, 4, "+ 150", "Chess.king", 50}};
  for (const Case& c : cases) {
    const auto text = ChessPopupTexts::ForRevealed(c.chessType);
    EXPECT_EQ(text.child, c.child);
    EXPECT_EQ(text.rightChessText, c.right);
    EXPECT_EQ(text.nameKey, c.key);
    EXPECT_EQ(text.percent, c.percent);
  }
}

TEST(ChessPopupTexts, TheExplanationOfAMergedValue) {
  struct Case {
    int value;
    int child;
    const char* right;
    const char* key;
    int percent;
  };
  // From 3 on, odd values name the plain piece and even ones its extra form, both with the same
  // child: 11 and 12 share child 4. Value 1 falls back to the knight with no bonus.
  const Case cases[] = {{3, 0, "+110", "Chess.knight", 10}, {4, 0, "+115", "Chess.extraknight", 15},
                        {7, 2, "+130", "Chess.bishop", 30}, {10, 3, "+145", "Chess.extraqueen", 45},
                        {11, 4, "+150", "Chess.king", 50},  {12, 4, "+155", "Chess.extraking", 55},
                        {1, 0, "+100", "Chess.knight", 0}};
  for (const Case& c : cases) {
    // The bonus comes from ChessValues, so a change to its table also fails here.
    const auto text = ChessPopupTexts::ForMerged(c.value, ChessValues::GetMergeBonus(c.value));
    EXPECT_EQ(text.child, c.child) << c.value;
    EXPECT_EQ(text.rightChessText, c.right) << c.value;
    EXPECT_EQ(text.nameKey, c.key) << c.value;
    EXPECT_EQ(text.percent, c.percent) << c.value;
  }
}

TEST(ChessPopupTexts, TheNewPieceScreen) {
  EXPECT_EQ(ChessPopupTexts::BoostPerMove(3), 30);
  EXPECT_EQ(ChessPopupTexts::NewItemNameKey(1), "Chess.knight");
  EXPECT_EQ(ChessPopupTexts::NewItemNameKey(5), "Chess.king");
  // 0 and 6 lie just outside the piece types and must give no key.
  EXPECT_EQ(ChessPopupTexts::NewItemNameKey(0), std::nullopt);
  EXPECT_EQ(ChessPopupTexts::NewItemNameKey(6), std::nullopt);
}

}  // namespace
}  // namespace progression
