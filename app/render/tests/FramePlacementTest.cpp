#include "app/render/FramePlacement.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Expected places worked out by hand: the design is 1242 x 2688, so a window of height H
// holds a game screen at most round(H x 1242 / 2688) wide, centred.
TEST(FramePlacement, WideWindowsShowTheDesignAtFullHeightCentredAndNarrowOnesWhole) {
  const struct {
    int windowWidth, windowHeight;
    int x, width;
  } cases[] = {
      {540, 1170, 0, 540},     // the phone shape itself: 1170 x 0.4621 = 540.6
      {720, 1560, 0, 720},     // the same shape, bigger
      {400, 1170, 0, 400},     // narrower than the design: the whole window
      {1280, 720, 473, 333},   // landscape: 720 x 0.4621 = 332.7
      {480, 640, 92, 296},     // 640 x 0.4621 = 295.7
      {2560, 1440, 947, 665},  // 1440 x 0.4621 = 665.4
      {720, 1280, 64, 591},    // a 9:16 portrait window: 1280 x 0.4621 = 591.4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
    const FramePlacement p = FramePlacement::Fit(c.windowWidth, c.windowHeight);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.height, c.windowHeight);
    EXPECT_EQ(p.windowWidth, c.windowWidth);
    EXPECT_EQ(p.HasSides(), c.width < c.windowWidth);
    // Centred: the sides differ by a pixel at most.
    EXPECT_LE(std::abs((c.windowWidth - p.x - p.width) - p.x), 1);
  }
}

TEST(FramePlacement, AnEmptyWindowStillGetsAOnePixelScreen) {
  const FramePlacement p = FramePlacement::Fit(0, 0);
  EXPECT_EQ(p.width, 1);
  EXPECT_EQ(p.height, 1);
  EXPECT_FALSE(p.HasSides());
}

}  // namespace
}  // namespace app
