/*
 * Compares HandPlacementLayout with a table of completed part counts: where each stand sits, which
 * gem it carries if any, and from what count a skin unlocks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "progression/rules/HandPlacementLayout.h"

namespace progression {
namespace {

struct Expected {
  float x;
  std::optional<int> gem;
};

TEST(HandPlacementLayout, StandsAndTheirGemsFollowTheCompletedParts) {
  // x = (i + 0.5) * 1.7 - n * 1.7 / 2; gem = min(parts, 4) - n + i, none above 2.
  const struct {
    int parts;
    std::vector<Expected> stands;
  } cases[] = {
      {0, {}},
      {-2, {}},
      {1, {{0.0f, 0}}},
      {2, {{-0.85f, 0}, {0.85f, 1}}},
      {3, {{-1.7f, 0}, {0.0f, 1}, {1.7f, 2}}},
      {4, {{-1.7f, 1}, {0.0f, 2}, {1.7f, std::nullopt}}},
      {5, {{-1.7f, 1}, {0.0f, 2}, {1.7f, std::nullopt}}},
      {9, {{-1.7f, 1}, {0.0f, 2}, {1.7f, std::nullopt}}},
  };
  for (const auto& c : cases) {
    const std::vector<HandPlacementLayout::Stand> stands = HandPlacementLayout::For(c.parts);
    // A size mismatch has to stop the test, since the loop below indexes both lists together.
    ASSERT_EQ(stands.size(), c.stands.size()) << c.parts;
    for (std::size_t i = 0; i < stands.size(); ++i) {
      // For 4 parts n is 3, so stand 0 sits at 0.85 - 2.55 = -1.7 with gem 4 - 3 + 0 = 1, while
      // stand 2 would get gem 3 and so has none.
      EXPECT_NEAR(stands[i].x, c.stands[i].x, 1e-5f) << c.parts << " stand " << i;
      EXPECT_EQ(stands[i].gem, c.stands[i].gem) << c.parts << " stand " << i;
    }
  }
}

TEST(HandPlacementLayout, FiveOrMorePartsUnlockASkin) {
  for (int parts : {0, 1, 3, 4}) EXPECT_FALSE(HandPlacementLayout::UnlocksSkin(parts)) << parts;
  for (int parts : {5, 6, 12}) EXPECT_TRUE(HandPlacementLayout::UnlocksSkin(parts)) << parts;
}

}  // namespace
}  // namespace progression
