#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/LogLevel.h"
#include "progression/cards/BoxSettingsFile.h"

namespace progression {
namespace {

TEST(GiftBoxSettingsFile, TheShippedFileHoldsATutorialBoxAndThreeForSale) {
  engine::LogCapture log;
  const GiftBoxSettings settings = LoadGiftBoxSettings();
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "gift-boxes.json"));
  EXPECT_EQ(settings.tutorialBox.config.boxType, BoxType::Tutorial);
  EXPECT_EQ(settings.tutorialBox.config.chipsCountInBox, 9);
  ASSERT_EQ(settings.boxes.size(), 3u);
  EXPECT_EQ(settings.boxes[0].config.boxType, BoxType::AnyChips);
  EXPECT_EQ(settings.boxes[1].config.boxType, BoxType::AtLeastOneNew);
  EXPECT_EQ(settings.boxes[2].config.boxType, BoxType::AtLeastOneStrongNew);
  // Dearer boxes hold more parts.
  for (std::size_t i = 1; i < settings.boxes.size(); ++i) {
    EXPECT_GT(settings.boxes[i].price, settings.boxes[i - 1].price);
    EXPECT_GT(settings.boxes[i].config.chipsCountInBox, settings.boxes[i - 1].config.chipsCountInBox);
  }
  EXPECT_EQ(settings.puzzles.size(), 5u);
}

}  // namespace
}  // namespace progression
