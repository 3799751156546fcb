/*
 * Checks the slap counter's count, its icons and the sliding of its panel. The fixture builds the
 * counter on a canvas, notes where the panel stands when shown, and then starts a match, which
 * moves it 150 units to the right. Tests add slaps, call Show and step the world until the panel
 * reaches one of those two places. The count and the icons are checked apart, because the icons
 * change only with the next slap after a reset or a new match.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "match/slaps/SlapsCountMgr.h"

namespace match {
namespace {

// The counter as built for the match screen (five icons), on the manual clock.
class SlapsCounter : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    world = std::make_unique<engine::World>();
    scope.emplace(*world);
    engine::GameObject& canvas = world->CreateUIObject("Canvas");
    counter = &SlapsCountMgr::Build(*world, canvas.transform());
    // Must be read before StartMatch, which pushes the panel out of view; all later positions are
    // measured from this one.
    shownX = counter->Container->transform().localPosition().x;
    StartMatch();
  }
  void TearDown() override {
    scope.reset();
    world.reset();
  }

  void StartMatch() {
    counter->Init();
    counter->gameObject().SetActive(true);
  }
  float X() const { return counter->Container->transform().localPosition().x; }
  std::vector<bool> Icons() const {
    std::vector<bool> open;
    for (const auto& icon : counter->slapsCountContent) open.push_back(icon->IsComplete());
    return open;
  }
  void Slaps(int count) {
    for (int i = 0; i < count; ++i) counter->AddSlap();
  }
  // The game time from now until the panel rests at `x` (-1 past `limit`).
  float TimeUntilAt(float x, float limit = 10.0f) {
    for (float t = 0.0f; t <= limit; t += Dt) {
      // Compares for exact equality, so it relies on the slide ending precisely on its target and
      // not merely near it. The check comes before the step, so a panel already in place gives 0.
      if (X() == x) return t;
      world->Step(Dt);
    }
    return -1.0f;
  }

  std::unique_ptr<engine::World> world;
  std::optional<engine::World::Scope> scope;
  SlapsCountMgr* counter = nullptr;
  float shownX = 0.0f;
};

TEST_F(SlapsCounter, TheFifthSlapFillsItAndTheSixthStartsAgainAtOne) {
  ASSERT_EQ(counter->slapsCountContent.size(), 5u);
  EXPECT_EQ(SlapsCountMgr::Agent.Get(), counter);
  for (int slap = 1; slap <= 4; ++slap) {
    counter->AddSlap();
    EXPECT_FALSE(counter->IsFull()) << slap;
  }
  EXPECT_EQ(Icons(), (std::vector<bool>{true, true, true, true, false}));
  counter->AddSlap();
  EXPECT_TRUE(counter->IsFull());
  counter->Reset();
  EXPECT_FALSE(counter->IsFull());
  EXPECT_EQ(Icons(), std::vector<bool>(5, true)) << "the icons show full until the next slap";
  counter->AddSlap();
  EXPECT_EQ(Icons(), (std::vector<bool>{true, false, false, false, false}));
  // A filled icon is drawn at 1.2 times its size and an open one at 1.0, so the sixth slap must
  // also shrink the other four.
  EXPECT_EQ(counter->slapsCountContent[0]->transform().localScale().x, 1.2f);
  EXPECT_EQ(counter->slapsCountContent[1]->transform().localScale().x, 1.0f);
}

TEST_F(SlapsCounter, ShowSlidesInForThreeAndAHalfSecondsFromTheFirstShow) {
  EXPECT_EQ(X(), shownX + 150.0f) << "a match starts with the panel out of view";
  counter->AddSlap();
  counter->Show();
  // 150 units at 150 / 0.7 a second.
  EXPECT_NEAR(TimeUntilAt(shownX), 0.7f, 1.5f * Dt);
  world->RunFor(1.0f, 60.0f);
  counter->Show();  // a second slap 1.7 s after the first
  // Stops at about 3.45 s, just before the panel leaves. Had the second Show restarted the wait,
  // the panel would stay until about 5.2 s and the time measured below would be far too long.
  world->RunFor(3.5f - 1.7f - 0.05f, 60.0f);
  EXPECT_EQ(X(), shownX);
  // Out 3.5 s after the first Show, not the second.
  const float out = TimeUntilAt(shownX + 150.0f);
  EXPECT_NEAR(out, 0.05f + 0.7f, 2.5f * Dt);
}

TEST_F(SlapsCounter, ANewMatchStartsOutOfViewAtZeroAndShowsInTheSamePlace) {
  Slaps(3);
  counter->Show();
  // Long enough for the whole showing: 3.5 s from Show, then 0.7 s to slide out, makes 4.2 s.
  world->RunFor(5.0f, 60.0f);
  ASSERT_EQ(X(), shownX + 150.0f);
  StartMatch();
  EXPECT_EQ(counter->CollectedSlaps(), 0);
  // Still 150 units and not 300: starting a second match must not add the offset to a panel that
  // is already out.
  EXPECT_EQ(X(), shownX + 150.0f);
  EXPECT_EQ(Icons(), (std::vector<bool>{true, true, true, false, false})) << "icons wait for the next slap";
  counter->AddSlap();
  counter->Show();
  EXPECT_GE(TimeUntilAt(shownX, 1.0f), 0.0f) << "the second match shows the panel where the first did";
}

// Where each icon reaches across the screen, in canvas units from its middle (the canvas
// is 1242 wide, so its edges are at -621 and 621).
std::vector<std::pair<float, float>> IconSpans(const SlapsCountMgr& counter) {
  // The casts are unchecked, so the panel and its icons must have been built as UI objects with a
  // RectTransform.
  const auto& panel = static_cast<const engine::RectTransform&>(counter.transform());
  const float base = panel.anchoredPosition().x + counter.Container->transform().localPosition().x;
  std::vector<std::pair<float, float>> spans;
  for (const auto& icon : counter.slapsCountContent) {
    const auto& rect = static_cast<const engine::RectTransform&>(icon->transform());
    // Uses the icon's scale, so a full icon reaches a fifth further to each side than an open one.
    const float half = rect.sizeDelta().x * 0.5f * rect.localScale().x;
    spans.emplace_back(base + rect.anchoredPosition().x - half, base + rect.anchoredPosition().x + half);
  }
  return spans;
}

TEST_F(SlapsCounter, ShownEveryIconIsOnTheScreenAndAtRestNoneIs) {
  for (const auto& [left, right] : IconSpans(*counter)) EXPECT_GE(left, 621.0f) << "resting";
  Slaps(5);  // full icons are drawn bigger
  counter->Show();
  // The spans are only worth checking once the slide is over, so the test stops here if the panel
  // never arrives.
  ASSERT_GE(TimeUntilAt(shownX), 0.0f);
  for (const auto& [left, right] : IconSpans(*counter)) {
    EXPECT_LE(right, 621.0f) << "shown";
    EXPECT_GE(left, -621.0f) << "shown";
  }
}

}  // namespace
}  // namespace match
