/*
 * Checks that the gift box settings are read in full and that a file with one wrong detail is
 * refused with a message naming the field. Nearly all the tests start from the valid text in With
 * and change one piece of it, so a refusal can be traced to that change. The last test looks at
 * the default settings instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "progression/rules/GiftBoxSettings.h"

namespace progression {
namespace {

// A valid file with the first `from` in it replaced by `to`.
std::string With(const std::string& from, const std::string& to) {
  // The values sit at useful limits: a price of 0 for the tutorial box, a price past 32 bits and a
  // weight of 0 are all accepted. Replacement hits the first match, so the order of the boxes
  // decides which one a pattern reaches; "price": 10000 belongs to boxes[0].
  std::string text = R"({
    "tutorialBox": {"type": "Tutorial", "price": 0, "chipsCountInBox": 9,
                    "chipDropRates": [{"chipType": "Knight", "weight": 1}]},
    "boxes": [
      {"type": "AnyChips", "price": 10000, "chipsCountInBox": 3,
       "chipDropRates": [{"chipType": "Knight", "weight": 5}, {"chipType": "King", "weight": 1}]},
      {"type": "AtLeastOneNew", "price": 25000, "chipsCountInBox": 4,
       "chipDropRates": [{"chipType": "Rook", "weight": 1}]},
      {"type": "AtLeastOneStrongNew", "price": 6000000000, "chipsCountInBox": 5,
       "chipDropRates": [{"chipType": "Queen", "weight": 0}]}],
    "puzzles": [{"name": "Knight", "chessType": "Knight"}, {"name": "Rook", "chessType": "Rook"},
                {"name": "Bishop", "chessType": "Bishop"}, {"name": "Queen", "chessType": "Queen"},
                {"name": "King", "chessType": "King"}]})";
  if (from.empty()) return text;
  const auto at = text.find(from);
  // A pattern that is no longer in the text fails here, and the unchanged text is returned so that
  // replace is not called with npos, which would throw.
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(GiftBoxSettings, ReadsTheBoxesAndPuzzles) {
  const auto settings = GiftBoxSettings::Parse(With("", ""));
  // ASSERT stops the test when parsing fails, before value() is called on a result that holds an
  // error.
  ASSERT_TRUE(settings.ok()) << settings.error().message;
  const GiftBoxSettings& s = settings.value();
  EXPECT_EQ(s.tutorialBox.config.boxType, BoxType::Tutorial);
  EXPECT_EQ(s.tutorialBox.config.chipsCountInBox, 9);
  ASSERT_EQ(s.boxes.size(), 3u);
  EXPECT_EQ(s.boxes[0].price, 10000);
  EXPECT_EQ(s.boxes[2].price, 6000000000) << "a price past 32 bits";
  EXPECT_EQ(s.boxes[1].config.boxType, BoxType::AtLeastOneNew);
  // The sizes are asserted before indexing, so a short list ends the test and is not read out of
  // bounds.
  ASSERT_EQ(s.boxes[0].config.chipDropRates.size(), 2u);
  EXPECT_EQ(s.boxes[0].config.chipDropRates[1].chipType, board::ChessType::King);
  EXPECT_EQ(s.boxes[0].config.chipDropRates[0].weight, 5);
  ASSERT_EQ(s.puzzles.size(), 5u);
  EXPECT_EQ(s.puzzles[3].name, "Queen");
  EXPECT_EQ(s.puzzles[4].chessType, board::ChessType::King);
}

TEST(GiftBoxSettings, RefusesAFileThatIsNotExactlyRightNamingTheFieldAtFault) {
  struct Case {
    std::string from, to;
    std::string error;
  };
  // Field names are checked before missing fields: renaming price to cost reports cost as unknown,
  // not price as missing. The indexes in the messages count from 0, so the King rate of the first
  // box is chipDropRates[1]. Puzzles must be unique both by name and by kind, which two separate
  // rows test. The last row turns the opening brace into a bracket, so the text fails as JSON
  // before any field is looked at.
  const Case cases[] = {
      {R"([{"chipType": "Rook", "weight": 1}])", "[]",
       "gift-boxes.json: boxes[1].chipDropRates: is empty: a box needs at least one drop rate"},
      {R"("price": 10000)", R"("price": -1)", "gift-boxes.json: boxes[0].price: expected a whole number"},
      {R"("price": 10000)", R"("price": 1.5)", "gift-boxes.json: boxes[0].price: expected a whole number"},
      {R"("price": 10000)", R"("cost": 10000)", "gift-boxes.json: boxes[0].cost: unknown field"},
      {R"("chipsCountInBox": 3)", R"("chipsCountInBox": 10)",
       "gift-boxes.json: boxes[0].chipsCountInBox: expected a whole number from 1 to 9"},
      {R"("chipsCountInBox": 9)", R"("chipsCountInBox": 8)",
       "gift-boxes.json: tutorialBox.chipsCountInBox: must be 9"},
      {R"("type": "Tutorial")", R"("type": "AnyChips")",
       "gift-boxes.json: tutorialBox.type: expected Tutorial"},
      {R"("type": "AnyChips")", R"("type": "Tutorial")", "gift-boxes.json: boxes[0].type: a box for sale"},
      {R"("type": "AnyChips")", R"("type": "Small")", "gift-boxes.json: boxes[0].type: expected AnyChips"},
      {R"("chipType": "King", "weight": 1)", R"("chipType": "Pawn", "weight": 1)",
       "gift-boxes.json: boxes[0].chipDropRates[1].chipType"},
      {R"("chipType": "King", "weight": 1)", R"("chipType": "King", "weight": -2)",
       "gift-boxes.json: boxes[0].chipDropRates[1].weight"},
      {R"("chipType": "King", "weight": 1)", R"("chipType": "King")",
       "gift-boxes.json: boxes[0].chipDropRates[1].weight: missing"},
      {R"(, "chipsCountInBox": 5,)", R"(,)", "gift-boxes.json: boxes[2].chipsCountInBox: missing"},
      {R"({"name": "King", "chessType": "King"})", R"({"name": "King", "chessType": "Queen"})",
       "gift-boxes.json: puzzles[4].chessType: has a puzzle already"},
      {R"(,
                {"name": "King", "chessType": "King"})",
       "", "gift-boxes.json: puzzles: expected one puzzle per kind"},
      {R"({"name": "Rook")", R"({"name": "Knight")",
       "gift-boxes.json: puzzles[1].name: names a puzzle twice"},
      {R"({"name": "Rook")", R"({"name": "Ro ok")", "gift-boxes.json: puzzles[1].name: expected"},
      {R"("puzzles")", R"("puzzle")", "gift-boxes.json: puzzle: unknown field"},
      {R"("tutorialBox")", R"("firstBox")", "gift-boxes.json: firstBox: unknown field"},
      {"{", "[", "gift-boxes.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    const auto settings = GiftBoxSettings::Parse(With(c.from, c.to));
    ASSERT_FALSE(settings.ok()) << c.from << " -> " << c.to;
    // Compares the start of the message only, since several rows give just the field and the first
    // words of the error.
    EXPECT_EQ(settings.error().message.rfind(c.error, 0), 0u) << settings.error().message;
  }
}

TEST(GiftBoxSettings, TheBoxesForSaleAreExactlyThree) {
  const std::string fourth = R"(, {"type": "AnyChips", "price": 1, "chipsCountInBox": 1,
                                  "chipDropRates": [{"chipType": "Knight", "weight": 1}]}])";
  // The pattern ends with the bracket that closes the list of boxes. The replacement leaves that
  // bracket out and the added box brings its own, so the text remains valid JSON with four boxes.
  const auto settings = GiftBoxSettings::Parse(With(R"("weight": 0}]}])", R"("weight": 0}]})" + fourth));
  ASSERT_FALSE(settings.ok());
  // The whole message is compared here, not just its beginning.
  EXPECT_EQ(settings.error().message, "gift-boxes.json: boxes: expected a list of three boxes");
}

TEST(GiftBoxSettings, TheDefaultsPassTheirOwnChecks) {
  // The defaults do not go through Parse in this test, so some of the rules the parser enforces on
  // a file are checked directly: three boxes for sale, at least one drop rate in each, and five
  // puzzles.
  const GiftBoxSettings defaults = GiftBoxSettings::Defaults();
  EXPECT_EQ(defaults.tutorialBox.config.boxType, BoxType::Tutorial);
  EXPECT_EQ(defaults.boxes.size(), GiftBoxSettings::BoxesForSale);
  for (const GiftBoxEntry& box : defaults.boxes) EXPECT_FALSE(box.config.chipDropRates.empty());
  EXPECT_EQ(defaults.puzzles.size(), 5u);
}

}  // namespace
}  // namespace progression
