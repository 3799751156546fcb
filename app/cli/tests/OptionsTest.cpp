/*
 * Checks ParseOptions from the outside, through the Options or the error message it returns. Two
 * tables carry most of the work, one of command lines that must parse and one of those that must
 * fail, and each row is run on its own. The smaller tests cover the defaults, the board command,
 * the network test and the options that the table of good lines has no column for.
 */
#include "app/cli/Options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Args = std::vector<std::string>;

// An empty command line is valid and must give the plain windowed game. Without a screenshot or a
// script the run is not deterministic.
TEST(Options, NoArgumentsOpenTheDefaultPortraitWindow) {
  const auto options = ParseOptions({});
  ASSERT_TRUE(options.ok());
  EXPECT_EQ(options.value().mode, Options::Mode::Window);
  EXPECT_EQ(options.value().width, 540);
  EXPECT_EQ(options.value().height, 1170);
  EXPECT_FALSE(options.value().fullscreen);
  EXPECT_FALSE(options.value().dataDir.has_value());
  EXPECT_FALSE(options.value().deterministic());
}

TEST(Options, GoodCommandLinesSetWhatTheySay) {
  // An empty string in dataDir, screenshot or script means that the option must stay unset, and
  // each row spells out the default size where --size is absent.
  struct Case {
    Args args;
    Options::Mode mode;
    int width, height;
    bool fullscreen;
    const char* dataDir;
    const char* screenshot;
    double after;
    const char* script;
  };
  const Case cases[] = {
      {{"--size", "720x1280"}, Options::Mode::Window, 720, 1280, false, "", "", 0, ""},
      {{"--size=64x8192"}, Options::Mode::Window, 64, 8192, false, "", "", 0, ""},
      {{"--fullscreen", "--data-dir", "/tmp/z"}, Options::Mode::Window, 540, 1170, true, "/tmp/z", "", 0, ""},
      {{"--screenshot", "a.png", "--after", "2.5"},
       Options::Mode::Window,
       540,
       1170,
       false,
       "",
       "a.png",
       2.5,
       ""},
      {{"--after=0", "--screenshot=b.png"}, Options::Mode::Window, 540, 1170, false, "", "b.png", 0, ""},
      // A day of game time is the latest moment.
      {{"--after=86400", "--screenshot=b.png"},
       Options::Mode::Window,
       540,
       1170,
       false,
       "",
       "b.png",
       86400,
       ""},
      {{"--script", "demo.txt", "--data-dir=d"},
       Options::Mode::Window,
       540,
       1170,
       false,
       "d",
       "",
       0,
       "demo.txt"},
      {{"--headless", "--data-dir", "d"}, Options::Mode::Headless, 540, 1170, false, "d", "", 0, ""},
      {{"--size", "100x100", "--help"}, Options::Mode::Help, 100, 100, false, "", "", 0, ""},
      {{"-h"}, Options::Mode::Help, 540, 1170, false, "", "", 0, ""},
  };
  for (const Case& c : cases) {
    // The trace adds the row's arguments to a failure, which would otherwise show only the shared
    // line in the loop.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto parsed = ParseOptions(c.args);
    // ASSERT ends the test here because the lines below read a value that a failed parse does not
    // have.
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    const Options& o = parsed.value();
    EXPECT_EQ(o.mode, c.mode);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    EXPECT_EQ(o.fullscreen, c.fullscreen);
    EXPECT_EQ(o.dataDir.value_or(""), c.dataDir);
    EXPECT_EQ(o.screenshot.value_or(""), c.screenshot);
    EXPECT_DOUBLE_EQ(o.screenshotAfter, c.after);
    EXPECT_EQ(o.script.value_or(""), c.script);
    // The expectation comes from the row itself: a first character other than the terminator means
    // a screenshot or script was given, and either one must make the run deterministic.
    EXPECT_EQ(o.deterministic(), *c.screenshot != 0 || *c.script != 0);
  }
}

TEST(Options, BadCommandLinesAreErrorsThatNameTheProblem) {
  struct Case {
    Args args;
    // Only a fragment of the message is fixed, so the wording can change as long as it still names
    // the problem.
    const char* mentions;
  };
  // The fragment also tells which check refused the line: "540x" must fail as a malformed size,
  // while "-5x100" is well formed and must fail on the lower limit of 64. Fragments with quotes
  // inside, as for 1e30, demand that the message repeats the user's own value.
  const Case cases[] = {
      {{"--windowed"}, "--windowed"},
      {{"play"}, "play"},
      {{"--size"}, "--size"},
      {{"--size", "540"}, "WIDTHxHEIGHT"},
      {{"--size", "540x"}, "WIDTHxHEIGHT"},
      {{"--size", "ax1170"}, "WIDTHxHEIGHT"},
      {{"--size", "-5x100"}, "64"},
      {{"--size", "63x1170"}, "64"},
      {{"--size", "540x9000"}, "8192"},
      {{"--after", "2"}, "--screenshot"},
      {{"--screenshot", "a.png"}, "--after"},
      {{"--screenshot", "a.png", "--after", "soon"}, "soon"},
      {{"--screenshot", "a.png", "--after", "-1"}, "-1"},
      {{"--screenshot", "a.png", "--after", "nan"}, "nan"},
      {{"--screenshot", "a.png", "--after", "1e30"}, "\"1e30\""},
      {{"--screenshot", "a.png", "--after", "86400.5"}, "\"86400.5\""},
      {{"--screenshot", "a.png", "--after", "1e400"}, "\"1e400\""},
      {{"--screenshot", "a.png", "--after", "inf"}, "a day"},
      {{"--screenshot", "", "--after", "1"}, "file"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir="}, "folder"},
      {{"--fullscreen=yes"}, "no value"},
      {{"--headless", "--size", "540x1170"}, "--headless"},
      {{"--headless", "--script", "s.txt"}, "--headless"},
      {{"--open-board", "0"}, "from 1"},
      {{"--open-board", "7b"}, "7b"},
      {{"--open-board"}, "--open-board"},
      {{"--headless", "--open-board", "3"}, "--headless"},
      {{"--nettest", "watch"}, "watch"},
      {{"--nettest"}, "--nettest"},
      {{"--nettest", "host", "--size", "540x1170"}, "--nettest"},
      {{"--server="}, "HOST:PORT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto parsed = ParseOptions(c.args);
    ASSERT_FALSE(parsed.ok());
    // find returns npos when the fragment is absent; the whole message is then printed.
    EXPECT_NE(parsed.error().message.find(c.mentions), std::string::npos) << parsed.error().message;
  }
}

TEST(Options, OpenBoardTakesALevel) {
  const auto parsed = ParseOptions({"--open-board", "12"});
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_EQ(parsed.value().mode, Options::Mode::Window);
  // Zero is not a level the parser accepts, so the fallback cannot be mistaken for a parsed one.
  // The mode stays Window, since a lone board is still drawn in one.
  EXPECT_EQ(parsed.value().openBoard.value_or(0), 12);
}

TEST(Options, TheNetworkTestTakesItsSideAndTheServer) {
  const auto parsed = ParseOptions({"--nettest", "join", "--server", "10.0.0.2:27460"});
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_EQ(parsed.value().mode, Options::Mode::NetTest);
  EXPECT_FALSE(parsed.value().netTestHost);
  EXPECT_EQ(parsed.value().server.value_or(""), "10.0.0.2:27460");
  // False is the default of netTestHost, so the join case alone would not show that the side is
  // read. This one must turn it on, and it tries the inline form as well.
  EXPECT_TRUE(ParseOptions({"--nettest=host"}).value().netTestHost);
}

TEST(Options, TheBoardSubcommandKeepsItsOwnArguments) {
  // The trailing "--size" has no value and would be an error in the normal parse; coming through
  // unchanged proves that the board's words are not examined.
  const auto parsed = ParseOptions({"board", "--level", "12", "--size"});
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value().mode, Options::Mode::Board);
  EXPECT_EQ(parsed.value().boardArgs, (Args{"--level", "12", "--size"}));
}

TEST(Options, VerboseIsAFlagOfEveryWindowAndHeadlessRun) {
  // The "-v" row puts another option straight after the flag, which shows that a flag does not
  // take the next word as its value.
  const struct {
    Args args;
    bool verbose;
  } cases[] = {
      {{}, false},
      {{"--verbose"}, true},
      {{"-v", "--size", "720x1560"}, true},
      {{"--headless", "--verbose"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto parsed = ParseOptions(c.args);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    EXPECT_EQ(parsed.value().verbose, c.verbose);
  }
  // A flag refuses an inline value even when it looks like a plain yes.
  EXPECT_FALSE(ParseOptions({"--verbose=1"}).ok());
}

}  // namespace
}  // namespace app
