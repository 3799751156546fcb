/*
 * Runs the simulate command in process and checks its summary lines, its progress text and its
 * failures. Results go to the output stream, one line per level in level order, while progress and
 * errors go to the error stream. LevelOf matches a summary line against kLevelLine and gives back
 * its level number, which the tests use to check range and order.
 */
#include "app/SimulateCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "app/tests/CommandRun.h"

namespace app {
namespace {

using testing::Lines;
using testing::Outcome;
using testing::RunCommand;

// The progress flag travels as RunCommand's extra argument, after the two streams.
Outcome Simulate(std::vector<std::string> args, bool progress = false) {
  return RunCommand(RunSimulateCommand, args, progress);
}

// Only the level number is captured. The rate needs exactly one decimal, as in 52.5%, and the
// scores must be whole numbers.
const std::regex kLevelLine(
    R"(Simulation complete\. Level Number : (\d+) Player win rate: \d+\.\d% Max score : \d+ Average Score : \d+)");

int LevelOf(const std::string& line) {
  std::smatch match;
  EXPECT_TRUE(std::regex_match(line, match, kLevelLine)) << line;
  // EXPECT_TRUE does not stop the function, and stoi would throw on the empty text of a failed
  // match, so -1 is returned instead.
  return match.empty() ? -1 : std::stoi(match[1]);
}

TEST(SimulateCommand, DefaultLevelsInOrder) {
  const Outcome run = Simulate({"--games", "1", "--threads", "3"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 80u);
  // The default range is 21 to 100: index 0 is level 21 and index 79 is level 100, in order
  // although three threads share the work.
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(LevelOf(lines[i]), 21 + static_cast<int>(i));
  EXPECT_TRUE(run.err.empty());  // no progress line unless the stream is a terminal
}

TEST(SimulateCommand, SameSeedSameOutputOnAnyThreadCount) {
  const Outcome one = Simulate({"--from", "5", "--to", "7", "--games", "4", "--seed", "9", "--threads", "1"});
  ASSERT_EQ(one.code, 0) << one.err;
  EXPECT_EQ(Lines(one.out).size(), 3u);
  EXPECT_EQ(LevelOf(Lines(one.out)[0]), 5);
  EXPECT_EQ(Simulate({"--from", "5", "--to", "7", "--games", "4", "--seed", "9", "--threads", "4"}).out,
            one.out);
  // Leaving out --threads and reordering the options must not change the result either.
  EXPECT_EQ(Simulate({"--seed", "9", "--games", "4", "--to", "7", "--from", "5"}).out, one.out);
  const Outcome fromGame =
      Simulate({"--from", "11", "--to", "11", "--games", "2", "--difficulty-from-game", "--seed", "3"});
  ASSERT_EQ(fromGame.code, 0) << fromGame.err;
  EXPECT_EQ(LevelOf(Lines(fromGame.out).at(0)), 11);
}

TEST(SimulateCommand, ProgressLineIsRewrittenInPlace) {
  const Outcome run = Simulate({"--from", "21", "--to", "23", "--games", "3"}, true);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Lines(run.out).size(), 3u);
  EXPECT_NE(run.err.find("\r"), std::string::npos);
  EXPECT_EQ(run.err.find('\n'), std::string::npos);  // never a line of its own
  EXPECT_NE(run.err.find("games/s"), std::string::npos);
  EXPECT_NE(run.err.find("levels "), std::string::npos);
  // The carriage return moves to the start of the line and the escape sequence erases from there
  // to its end.
  EXPECT_TRUE(run.err.ends_with("\r\x1b[K"));  // wiped at the end
}

TEST(SimulateCommand, BadArgumentsAreRefusedWithTheUsage) {
  // The range 30 to 29 is refused although each number is valid alone. No list is empty, so back()
  // below is defined.
  const std::vector<std::vector<std::string>> cases{
      {"--from"},
      {"--from", "x"},
      {"--from", "0"},
      {"--to", "100001"},
      {"--from", "30", "--to", "29"},
      {"--games", "0"},
      {"--games", "1.5"},
      {"--threads", "0"},
      {"--threads", "2000"},
      {"--seed", "-1"},
      {"--seed"},
      {"--level", "3"},
      {"simulate"},
  };
  for (const auto& args : cases) {
    const Outcome run = Simulate(args);
    EXPECT_EQ(run.code, 2) << args.back();
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("usage: zelvanor simulate"), std::string::npos);
  }
}

TEST(SimulateCommand, UnwritableOutputFailsWithOneLine) {
  std::ostringstream out, err;
  // The stream is bad before the run starts, so no write can succeed, yet twenty levels must give
  // just one error line.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(RunSimulateCommand({"--from", "21", "--to", "40", "--games", "1"}, out, err, false), 1);
  EXPECT_EQ(err.str(), "zelvanor simulate: the output cannot be written\n");
}

TEST(SimulateCommand, MissingGameDataIsAnError) {
  const auto empty = std::filesystem::temp_directory_path() / "zelvanor_simulate_no_assets";
  std::filesystem::create_directories(empty);
  const char* before = std::getenv("ZELVANOR_ASSETS");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  setenv("ZELVANOR_ASSETS", empty.c_str(), 1);
  const Outcome run = Simulate({"--games", "1"});
  setenv("ZELVANOR_ASSETS", saved.c_str(), 1);
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.out.empty());
  // The folder exists but is empty, so the error names the levels.json looked for inside it.
  EXPECT_EQ(run.err, "zelvanor simulate: " + (empty / "levels.json").string() + ": no such file\n");
  std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace app
