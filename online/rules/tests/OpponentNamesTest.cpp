/*
 * Checks the way from the authored name list to the table of opponents. ReadOpponentNames parses
 * and validates the text, and its errors start with the source name it was given. OpponentTable
 * then mixes the names with fixed PLAYER entries, and also accepts an empty list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/rules/OpponentNames.h"

namespace online {
namespace {

const char* const kFifteen =
    R"({"names": ["A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "J9", "K10", "L11", "M12", "N13", "P14", "Q15"]})";

TEST(OpponentNames, TheTableHoldsPlayerAtItsEightPlacesAndTheAuthoredNamesInOrder) {
  const auto names = ReadOpponentNames(kFifteen, "pvp-opponents.json");
  ASSERT_TRUE(names.ok()) << names.error().message;
  const std::vector<std::string> table = OpponentTable(names.value());
  // Counting from 0, PLAYER stands at 2, 3, 6, 12 and 14 to 17. The fifteen names fill the other
  // places, which makes 23.
  const std::vector<std::string> expected = {
      "A1",     "B2",  "PLAYER", "PLAYER", "C3",     "D4",     "PLAYER", "E5",  "F6",  "G7",  "H8", "J9",
      "PLAYER", "K10", "PLAYER", "PLAYER", "PLAYER", "PLAYER", "L11",    "M12", "N13", "P14", "Q15"};
  EXPECT_EQ(table, expected);
}

TEST(OpponentNames, ABadListIsRefusedNamingTheField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Indexes in the errors count from 0, so names[14] is the fifteenth name. The single letter "a"
  // has a legal length and fails on its case alone.
  for (const Case c :
       {Case{R"({"names": ["A"]})", "pvp-opponents.json: names: expected a list of 15 names"},
        Case{R"({"names": 3})", "pvp-opponents.json: names: expected a list of 15 names"},
        Case{R"({"name": []})", "pvp-opponents.json"},
        Case{R"({"names": ["A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "J9", "K10", "L11", "M12",
                                         "N13", "P14", "toolong"]})",
             "pvp-opponents.json: names[14]: expected one to six upper-case letters or digits"},
        Case{R"({"names": ["a", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "J9", "K10", "L11", "M12",
                                         "N13", "P14", "Q15"]})",
             "pvp-opponents.json: names[0]: expected one to six upper-case letters or digits"},
        Case{"not json", "pvp-opponents.json: not valid JSON"}}) {
    const auto names = ReadOpponentNames(c.text, "pvp-opponents.json");
    ASSERT_FALSE(names.ok()) << c.text;
    EXPECT_NE(names.error().message.find(c.error), std::string::npos) << names.error().message;
  }
}

TEST(OpponentNames, WithoutTheAuthoredListEveryOpponentIsPlayer) {
  const std::vector<std::string> table = OpponentTable({});
  // Must stop the test on a mismatch, because the loop below would pass on an empty table.
  ASSERT_EQ(table.size(), 23u);
  for (const std::string& name : table) EXPECT_EQ(name, "PLAYER");
}

}  // namespace
}  // namespace online
