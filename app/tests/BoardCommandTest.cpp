/*
 * Runs the board command in process on string streams and checks its exit code, printed lines and
 * error text. Board hands an argument list to RunCommand, and the Outcome that comes back is what
 * a test inspects. The printed board comes first, one line per center, and the results of the
 * requested lines follow in the order they were given. Exit code 0 means the board was printed,
 * even when some lines were refused, 1 means a recipe or the output failed, and 2 means the
 * arguments were refused.
 */
#include "app/BoardCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "app/tests/CommandRun.h"
#include "engine/testing/TempFolder.h"
#include "engine/text/Culture.h"

namespace app {
namespace {

using testing::Lines;
using testing::Outcome;
using testing::RunCommand;

Outcome Board(std::vector<std::string> args) { return RunCommand(RunBoardCommand, args); }

TEST(BoardCommand, PrintsEveryCenterInCreationOrder) {
  const Outcome run = Board({"--level", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_TRUE(lines.front().starts_with("Center_0_0 ")) << lines.front();
  EXPECT_TRUE(lines.back().starts_with("Center_31_1 ")) << lines.back();
  // A center line here has exactly four words. A fifth, such as the "hidden" that level 15 prints,
  // would land in extra, which otherwise stays empty.
  for (const std::string& line : lines) {
    std::istringstream fields(line);
    std::string name, operation, strength, value, extra;
    fields >> name >> operation >> strength >> value >> extra;
    EXPECT_TRUE(operation == "Add" || operation == "Multiply") << line;  // the first level deals no attacks
    EXPECT_EQ(extra, "") << line;
    // An "e" would mean exponent notation, such as 1e+03.
    EXPECT_EQ(value.find('e'), std::string::npos) << line;
  }
  EXPECT_EQ(Board({"--level", "1"}).out, run.out);  // stable
}

TEST(BoardCommand, PrintsInTheInvariantCultureForTools) {
  // The current culture outlives this test, so it is put back before the first ASSERT, which would
  // leave the function on failure and pass French on to later tests.
  const engine::Culture before = engine::Culture::Current();
  engine::Culture::SetCurrent(engine::Culture::Get("fr-FR"));
  const Outcome run = Board({"--level", "1"});
  engine::Culture::SetCurrent(before);
  ASSERT_EQ(run.code, 0);
  int fractions = 0;
  for (const std::string& line : Lines(run.out)) {
    // French writes one and a half as 1,5. No --line is given, so no coordinates bring commas of
    // their own.
    EXPECT_EQ(line.find(','), std::string::npos) << line;
    fractions += line.find(" Multiply Low 1.") != std::string::npos;
  }
  // Without at least one fraction on the board, the comma check above would prove nothing.
  EXPECT_GT(fractions, 0) << "level 1 deals low multipliers, which have a fraction";
}

TEST(BoardCommand, DrawsLinesOneAfterTheOther) {
  // Each line is two points joined by a colon, and one --line takes several of them. All are drawn
  // on the same board, so earlier lines affect later ones.
  const Outcome run = Board({"--level", "3", "--line", "-3,0,3:0,-3,3", "-3,0,3:0,0,0", "--line",
                             "-2,2,0:-2,-1,3", "-2,-1,3:-2,2,0", "3,0,-3:4,-4,0", "0,0,0:1,0,-1"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto lines = Lines(run.out);
  // 54 centers and six line results, so the results start at index 54.
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[54], "line -3,0,3:0,-3,3:");
  EXPECT_EQ(lines[55], "line -3,0,3:0,0,0:");
  // This line crosses the first at -2,-1,3 and the second at -2,0,2. With their shared end -3,0,3
  // that closes a small triangle, whose center is listed after the colon.
  EXPECT_EQ(lines[56], "line -2,2,0:-2,-1,3: Center_0_0");
  EXPECT_EQ(lines[57], "line -2,-1,3:-2,2,0: refused");  // drawn already, the other way round
  EXPECT_EQ(lines[58], "line 3,0,-3:4,-4,0: refused");   // off the board
  EXPECT_EQ(lines[59], "line 0,0,0:1,0,-1: refused");    // too short
}

TEST(BoardCommand, LongRopeAllowsLinesOfFour) {
  const auto last = [](const Outcome& outcome) { return Lines(outcome.out).back(); };
  // From -3 to 1 in the first coordinate is four steps, one more than the lines accepted without
  // --long-rope.
  EXPECT_EQ(last(Board({"--level", "2", "--line", "-3,0,3:1,0,-1"})), "line -3,0,3:1,0,-1: refused");
  EXPECT_EQ(last(Board({"--level", "2", "--long-rope", "--line", "-3,0,3:1,0,-1"})), "line -3,0,3:1,0,-1:");
}

TEST(BoardCommand, HiddenCentersAndGoldStreak) {
  const Outcome run = Board({"--level", "15", "--streak", "2"});
  ASSERT_EQ(run.code, 0) << run.err;
  int hidden = 0, gold = 0;
  // The hidden mark ends its line, while the strength stands between spaces in the middle, hence
  // the two kinds of match.
  for (const std::string& line : Lines(run.out)) {
    hidden += line.ends_with(" hidden");
    gold += line.find(" ExtraHigh ") != std::string::npos;
  }
  EXPECT_EQ(hidden, 2);
  EXPECT_EQ(gold, 2);
}

TEST(BoardCommand, OnlineUsesTheSharedLevelAndTheLastRecipe) {
  const Outcome online = Board({"--level", "537", "--online", "--streak", "3"});
  ASSERT_EQ(online.code, 0) << online.err;
  // Both runs use the last recipe, so the difference shows that the level number itself also
  // changes the deal.
  EXPECT_NE(online.out, Board({"--level", "538", "--online", "--streak", "3"}).out);
  // Offline level 538 is level number 537 too, past the list: the same last recipe.
  EXPECT_EQ(online.out, Board({"--level", "538", "--streak", "3"}).out);
  // Both are level number 12, but within the list offline play takes that level's own recipe and
  // online play the last one.
  EXPECT_NE(Board({"--level", "12", "--online"}).out, Board({"--level", "13"}).out);
  EXPECT_EQ(Board({"--level", "0", "--online"}).code, 0);  // fake-online before any online match
}

TEST(BoardCommand, RecipeFileReplacesTheLevelsOwn) {
  const TempFolder folder;
  const auto path = folder.path() / "recipe.json";
  {
    // The inner block closes the file, which flushes it before the command reads it.
    std::ofstream file(path);
    file
        << R"({"Operations": ["Add"], "CenterStrengths": [{"CenterStrength": "High", "Count": 3}], "AdditionalMovesOnMap": true})";
  }
  const Outcome run = Board({"--level", "4", "--recipe", path.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  int high = 0, moves = 0;
  for (const std::string& line : Lines(run.out)) {
    high += line.find(" Add High ") != std::string::npos;
    moves += line.find(" AdditionalMove Low 1") != std::string::npos;
  }
  EXPECT_EQ(high, 3);
  EXPECT_EQ(moves, 1);

  {
    // Opening the file again empties it. The only change is that Count is now the string "3",
    // which must not be taken as a number.
    std::ofstream file(path);
    file
        << R"({"Operations": ["Add"], "CenterStrengths": [{"CenterStrength": "High", "Count": "3"}], "AdditionalMovesOnMap": true})";
  }
  const Outcome bad = Board({"--level", "4", "--recipe", path.string()});
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.err, "zelvanor board: " + path.string() +
                         ": CenterStrengths[0].Count: expected a whole number from 0 to 54\n");
}

TEST(BoardCommand, RecipesThatCannotBeUsedAreOneLineErrors) {
  const TempFolder folder;
  const auto huge = folder.path() / "huge.json";
  // The unnamed stream is destroyed at the end of this statement, so the file is complete before
  // the cases run. 1e400 is beyond the range of a double, about 1.8e308.
  std::ofstream(huge)
      << R"({"CenterStrengths": [{"CenterStrength": "Low", "Count": 1e400}], "Operations": [], "AdditionalMovesOnMap": false})";
  // /dev/zero never ends, so it has to be refused by its file type and not by reading it through.
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {huge.string(), huge.string() + ": not valid JSON"},
      {"/dev/zero", "/dev/zero: not a regular file"},
      {folder.path().string(), folder.path().string() + ": not a regular file"},
  };
  for (const auto& c : cases) {
    const Outcome run = Board({"--level", "4", "--recipe", c.path});
    EXPECT_EQ(run.code, 1) << c.path;
    EXPECT_TRUE(run.out.empty());
    // rfind with position 0 tests only for the prefix, so detail may follow it, but the newline
    // count keeps it to one line.
    EXPECT_EQ(run.err.rfind("zelvanor board: " + c.error, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// Takes nothing: every write fails, as on a full disk.
class FullBuffer : public std::streambuf {
 protected:
  // No buffer area is set, so the first character written already comes here, and eof makes the
  // stream go bad.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(BoardCommand, OutputThatCannotBeWrittenIsAnError) {
  FullBuffer full;
  std::ostream out(&full);
  std::ostringstream err;
  // Called directly because RunCommand supplies string streams of its own, which accept every
  // write.
  EXPECT_EQ(RunBoardCommand({"--level", "1", "--line", "-3,0,3:0,-3,3"}, out, err), 1);
  const std::string error = err.str();
  EXPECT_EQ(error.rfind("zelvanor board: cannot write the output", 0), 0u) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
}

TEST(BoardCommand, BadArgumentsAreRefusedWithTheUsage) {
  // The cases cover missing values, numbers that are malformed or out of range, broken points and
  // an unknown option. In 1,1,1 the coordinates add up to 3, while those of the accepted points
  // add up to 0.
  const std::vector<std::vector<std::string>> cases{
      {},
      {"--level"},
      {"--level", "x"},
      {"--level", "0"},
      {"--level", "99999999999"},
      {"--level", "2", "--streak"},
      {"--level", "2", "--line"},
      {"--level", "2", "--line", "1,1,1:0,0,0"},
      {"--level", "2", "--line", "0,0,0"},
      {"--level", "2", "--line", "0,0,0:1,-1"},
      {"--level", "2", "--line", "0,0,0:1,-1,0,5"},
      {"--level", "2", "--line", "a,b,c:0,0,0"},
      {"--level", "2", "--recipe"},
      {"--level", "2", "--colour", "red"},
  };
  for (const auto& args : cases) {
    const Outcome run = Board(args);
    // One case is the empty list, on which back() would be undefined.
    EXPECT_EQ(run.code, 2) << (args.empty() ? "" : args.back());
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("usage: zelvanor board"), std::string::npos);
  }
  // The arguments are well formed here and only the file is missing, so the code is 1 and not 2.
  EXPECT_EQ(Board({"--level", "2", "--recipe", "no/such.json"}).code, 1);
}

}  // namespace
}  // namespace app
