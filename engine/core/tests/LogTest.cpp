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
  EXPECT_EQ(outer.Lines().size(), 2u);
}
