/*
 * Plays scripted random draws through the chip generator and compares the parts it hands out, the
 * puzzle cells it fills and the ranges it asks for. A box draws a kind by weight or from the
 * incomplete puzzles, then draws a cell of that kind's puzzle, and a new part is written into the
 * book at once, so later draws see it. The order and number of draws are therefore part of the
 * expected behaviour: an extra or missing draw shifts the meaning of the rest of a script.
 */
#include <gtest/gtest.h>

#include <vector>

#include "progression/rules/ChipGenerator.h"
#include "progression/rules/tests/ScriptedRandom.h"

namespace progression {
namespace {

using board::ChessType;
using Cells = PuzzleCells::Cells;
using testing::ScriptedRandom;

// A cell of 0 is still locked and anything above 0 is collected; a freshly won cell becomes 1.
constexpr Cells None{};
constexpr Cells Full{2, 2, 2, 2, 2, 2, 2, 2, 2};

// The puzzles stand in the order knight, rook, bishop, queen, king. Tests rely on it when they
// index puzzles[0] or puzzles[1] or drop the king with pop_back.
PuzzleBook Book(Cells knight, Cells rook = None, Cells bishop = None, Cells queen = None, Cells king = None) {
  return {{{ChessType::Knight, knight},
           {ChessType::Rook, rook},
           {ChessType::Bishop, bishop},
           {ChessType::Queen, queen},
           {ChessType::King, king}}};
}

// The weights add up to 8, so a rate draw of 0 to 4 means the knight and 5 to 7 the queen. The
// rook's weight of 0 leaves it no draw, and the bishop and king can come only from a guaranteed
// part.
BoxConfig Box(BoxType type, int parts) {
  return {type, parts, {{ChessType::Knight, 5}, {ChessType::Rook, 0}, {ChessType::Queen, 3}}};
}

TEST(ChipGenerator, TheDrawPicksTheFirstKindWhoseRunningWeightExceedsIt) {
  const std::vector<ChipDropRate> rates = {
      {ChessType::Knight, 5}, {ChessType::Rook, 0}, {ChessType::Queen, 3}};
  struct Case {
    int draw;
    ChessType kind;
  };
  // The running weights are 5, 5 and 8. A draw of 5 does not lie below 5, so it passes both the
  // knight and the weightless rook and lands on the queen.
  for (const Case c : {Case{0, ChessType::Knight}, Case{4, ChessType::Knight}, Case{5, ChessType::Queen},
                       Case{7, ChessType::Queen}}) {
    ScriptedRandom random({c.draw});
    EXPECT_EQ(ChipGenerator::GetRandomChip(rates, random), c.kind) << c.draw;
    EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 8}}));
  }
  // An empty script fits here: with a total weight of 0 there is no range to draw from, and the
  // first kind in the list is returned.
  ScriptedRandom none({});
  const std::vector<ChipDropRate> zero = {{ChessType::Bishop, 0}, {ChessType::King, 0}};
  EXPECT_EQ(ChipGenerator::GetRandomChip(zero, none), ChessType::Bishop);
  EXPECT_EQ(ChipGenerator::GetRandomChip({}, none), std::nullopt) << "no rates, no kind, no crash";
}

TEST(ChipGenerator, ALockedPartFillsOneOfTheLockedCellsAndARandomPartMayBeADuplicate) {
  PuzzleBook book = Book({1, 0, 2, 0, 1, 1, 1, 1, 0});
  // The three draws serve the next three successful calls in turn: an index among the locked
  // cells, then two plain cell numbers.
  ScriptedRandom random({1, 2, 3});
  // Locked cells 1, 3, 8: the draw 1 takes cell 3.
  EXPECT_EQ(ChipGenerator::GetLockedPartByType(book, ChessType::Knight, random),
            (PuzzlePart{ChessType::Knight, true, 3, false}));
  EXPECT_EQ(book.puzzles[0].cells, (Cells{1, 0, 2, 1, 1, 1, 1, 1, 0}));
  // Cell 2 is collected already: a duplicate that changes nothing.
  book.puzzles[0].changed = false;
  EXPECT_EQ(ChipGenerator::GetRandomPartByType(book, ChessType::Knight, random),
            (PuzzlePart{ChessType::Knight, false, 2, true}));
  // The flag was cleared after the locked part set a cell, so this shows that a duplicate does not
  // mark the puzzle as changed.
  EXPECT_FALSE(book.puzzles[0].changed);
  EXPECT_EQ(ChipGenerator::GetRandomPartByType(book, ChessType::Rook, random),
            (PuzzlePart{ChessType::Rook, true, 3, true}));
  EXPECT_EQ(book.puzzles[1].cells, (Cells{0, 0, 0, 1, 0, 0, 0, 0, 0}));
  // A locked part draws among the three locked cells, while a random part draws among all nine,
  // collected or not.
  EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 3}, {0, 9}, {0, 9}}));
  // A full puzzle or a kind without one gives nothing.
  PuzzleBook full = Book(Full);
  // Removes the king's puzzle, the last in the book, so that the second call below asks for a kind
  // the book does not hold.
  full.puzzles.pop_back();
  EXPECT_EQ(ChipGenerator::GetLockedPartByType(full, ChessType::Knight, random), std::nullopt);
  EXPECT_EQ(ChipGenerator::GetRandomPartByType(full, ChessType::King, random), std::nullopt);
  EXPECT_EQ(ChipGenerator::RandomDrawLine({ChessType::Rook, true, 3, true}), "Rook True 3 total items : 9");
}

// One box opening: the book before it, the draws in the order they are used, and the parts
// expected in the order they are given. A part's last field is true when its cell was drawn from
// all nine, and is left out for parts taken from the locked cells.
struct GenerateCase {
  const char* what;
  BoxConfig config;
  PuzzleBook book;
  bool firstChestPassed;
  std::vector<int> draws;
  std::vector<PuzzlePart> parts;
};

TEST(ChipGenerator, PartsByBoxType) {
  using K = ChessType;
  // In the first money box, draw 6 picks the full queen puzzle, so no cell is drawn and three
  // tries give two parts. The next knight draw finds cells 2 to 8 locked, and index 2 among them
  // is cell 4. In the strong box, draw 0 picks the king as the one strong kind still incomplete,
  // and draw 1 takes the second of its locked cells 0 and 8.
  const GenerateCase cases[] = {
      {"the tutorial box opens the whole knight puzzle",
       Box(BoxType::Tutorial, 9),
       Book(None),
       false,
       {0, 0, 0, 0, 0, 0, 0, 0, 0},
       {{K::Knight, true, 0},
        {K::Knight, true, 1},
        {K::Knight, true, 2},
        {K::Knight, true, 3},
        {K::Knight, true, 4},
        {K::Knight, true, 5},
        {K::Knight, true, 6},
        {K::Knight, true, 7},
        {K::Knight, true, 8}}},
      {"a tutorial box with two knight cells left gives two parts",
       Box(BoxType::Tutorial, 9),
       Book({2, 2, 0, 2, 2, 1, 2, 0, 2}),
       false,
       {1, 0},
       {{K::Knight, true, 7}, {K::Knight, true, 2}}},
      {"the first money box gives new parts only, none of a full puzzle",
       Box(BoxType::AnyChips, 3),
       Book({1, 0, 0, 0, 0, 0, 0, 0, 0}, None, None, Full),
       false,
       {0, 0, /*queen, full*/ 6, /*knight*/ 4, 2},
       {{K::Knight, true, 1}, {K::Knight, true, 4}}},
      {"later money boxes draw any cell",
       Box(BoxType::AnyChips, 2),
       Book({1, 0, 0, 0, 0, 0, 0, 0, 0}),
       true,
       {0, 0, 7, 8},
       {{K::Knight, false, 0, true}, {K::Queen, true, 8, true}}},
      {"at least one new: a locked part of an incomplete kind first, then by rate",
       Box(BoxType::AtLeastOneNew, 3),
       Book(Full, Full, {2, 0, 0, 0, 0, 0, 0, 0, 0}, Full, Full),
       true,
       {0, 0, /*rate*/ 0, 4, /*rate*/ 7, 1},
       {{K::Bishop, true, 1}, {K::Knight, false, 4, true}, {K::Queen, false, 1, true}}},
      {"at least one new with every puzzle complete: by rate only",
       Box(BoxType::AtLeastOneNew, 2),
       Book(Full, Full, Full, Full, Full),
       true,
       {5, 6, 1, 0},
       {{K::Queen, false, 6, true}, {K::Knight, false, 0, true}}},
      {"at least one strong new: the queen or the king",
       Box(BoxType::AtLeastOneStrongNew, 2),
       Book(None, None, None, Full, {0, 2, 2, 2, 2, 2, 2, 2, 0}),
       true,
       {0, 1, /*rate*/ 2, 3},
       {{K::King, true, 8}, {K::Knight, true, 3, true}}},
      {"at least one strong new with the queen and king complete: by rate",
       Box(BoxType::AtLeastOneStrongNew, 1),
       Book(None, None, None, Full, Full),
       true,
       {5, 0},
       {{K::Queen, false, 0, true}}},
  };
  for (const GenerateCase& c : cases) {
    // The generator writes into the book, so each case works on its own copy of the constant table
    // entry.
    PuzzleBook book = c.book;
    // Taken before the box is opened: the list describes the puzzles as they were and does not
    // follow the cells filled during the opening.
    const std::vector<K> incomplete = book.Incomplete();
    bool passed = c.firstChestPassed;
    ScriptedRandom random(c.draws);
    EXPECT_EQ(ChipGenerator::GenerateParts(c.config, incomplete, book, passed, random), c.parts) << c.what;
    // Leftover draws would mean that the generator skipped a step, even if the parts happened to
    // match.
    EXPECT_TRUE(random.Spent()) << c.what;
    // An AnyChips box sets the flag, which switches later boxes of that type from new parts only
    // to any cell. The other types leave it as it was.
    EXPECT_EQ(passed, c.firstChestPassed || c.config.boxType == BoxType::AnyChips) << c.what;
    // Every new part is in the book's cells now.
    for (const PuzzlePart& part : c.parts) {
      const auto& cells = book.First(part.chessType)->cells;
      EXPECT_GT(cells[static_cast<std::size_t>(part.cell)], 0) << c.what;
    }
  }
}

TEST(ChipGenerator, ADrawWithoutAPuzzleOfItsKindAddsNothing) {
  PuzzleBook book{{{ChessType::King, None}}};
  bool passed = false;
  // Both draws pick the knight, which this book lacks. No cell is drawn for it, and the generator
  // does not turn to the king instead.
  ScriptedRandom random({0, 0});
  EXPECT_TRUE(ChipGenerator::GenerateParts(Box(BoxType::AnyChips, 2), book.Incomplete(), book, passed, random)
                  .empty());
}

TEST(ChipGenerator, IncompleteKindsInTheBooksOrderOnceEach) {
  // One locked cell is enough to make the queen incomplete. The second rook puzzle added below
  // must not list the rook twice.
  PuzzleBook book = Book(Full, None, Full, {1, 1, 1, 1, 1, 1, 1, 1, 0}, None);
  book.puzzles.push_back({ChessType::Rook, None});
  EXPECT_EQ(book.Incomplete(), (std::vector<ChessType>{ChessType::Rook, ChessType::Queen, ChessType::King}));
}

}  // namespace
}  // namespace progression
