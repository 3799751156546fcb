/*
 * Checks what captures collect and what reaches stderr. Captures are global while they live, so
 * each test makes its own and lets the end of the scope remove it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"

using namespace engine;

TEST(Log, CaptureCollectsLevelsTagsAndText) {
  LogCapture capture;
  Log::Info("started");
  Log::Warning("slow frame", "Frame");
  Log::Error("GameSystem should be off before game starts");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[1].tag, "Frame");
  EXPECT_EQ(lines[1].text, "slow frame");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "should be off"));
  // The text exists, but on an Error line, so asking for it at Info must fail.
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "should be off"));
  EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
  capture.Clear();
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(Log, NestedCapturesBothSeeLinesUntilDestroyed) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("both");
    EXPECT_TRUE(inner.Contains("both"));
  }
  Log::Info("outer only");
  // The outer capture has both lines, since the inner one did not take the first away from it.
  EXPECT_EQ(outer.Lines().size(), 2u);
}

// The console's threshold hides the developers' lines from the player's terminal, never
// from a capture: a test still sees every line while the game prints only what matters.
TEST(Log, ConsoleLevelHidesLowerLinesFromStderrButNotFromCaptures) {
  // The console level is shared by the whole process; the destructor puts it back however the test
  // ends.
  struct Restore {
    LogLevel was = Log::ConsoleLevel();
    ~Restore() { Log::SetConsoleLevel(was); }
  } restore;
  const struct {
    LogLevel lowest;
    const char* printed;
  } cases[] = {
      {LogLevel::Info, "info line\nwarning: warning line\nerror: error line\n"},
      {LogLevel::Warning, "warning: warning line\nerror: error line\n"},
      {LogLevel::Error, "error: error line\n"},
  };
  for (const auto& c : cases) {
    Log::SetConsoleLevel(c.lowest);
    // Made with echo on, as a default capture would silence stderr and leave nothing to compare.
    LogCapture capture(true);
    ::testing::internal::CaptureStderr();
    Log::Info("info line");
    Log::Warning("warning line");
    Log::Error("error line");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.printed);
    // Captures are served before the level is checked, so the count stays 3 at each threshold.
    EXPECT_EQ(capture.Lines().size(), 3u);
  }
}
