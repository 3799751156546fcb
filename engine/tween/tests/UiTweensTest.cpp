/*
 * Runs the UI tween helpers on labels, images and canvas groups in a test world and checks the
 * state they leave. The fixture supplies the world and the UI root. A test starts its tweens, lets
 * the world run for a set time at a set frame rate, which is what advances them, and then reads
 * the widgets back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

class UiTweens : public ::testing::Test, protected engine::testing::UiFixture {
 protected:
  Label& MakeLabel() {
    return Place("Counter", root(), {600.0f, 600.0f}, {400.0f, 100.0f}).gameObject().AddComponent<Label>();
  }
};

}  // namespace

TEST_F(UiTweens, CountersEndExactlyOnTheirTargetWhateverTheFrameRate) {
  struct Case {
    std::int64_t from;
    std::int64_t to;
    float fps;
    const char* expected;
  };
  // The rows cover very few frames (0.7 s at 7 fps is about five), a count down through zero, and
  // a target too large for float to hold exactly.
  const std::vector<Case> cases = {
      {0, 1'000'000, 60.0f, "1,000,000"},
      {0, 3, 7.0f, "3"},
      {5'000, -250, 30.0f, "-250"},
      {0, 9'000'000'000'000LL, 24.0f, "9,000,000,000,000"},
  };
  Label& label = MakeLabel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    DoCounter(label, c.from, c.to, 0.7f).SetEase(Ease::OutCubic);
    world.RunFor(0.7f, c.fps);
    EXPECT_EQ(label.text(), c.expected);
  }
  // A formatter passed in replaces the default text with its grouped digits.
  DoCounter(label, 0, 10, 0.5f, [](std::int64_t v) { return std::to_string(v) + "$"; });
  world.RunFor(0.5f, 10.0f);
  EXPECT_EQ(label.text(), "10$");
}

TEST_F(UiTweens, CountingOnlyRewritesTheTextWhenTheNumberChanges) {
  Label& label = MakeLabel();
  DoCounter(label, 0, 2, 1.0f).SetEase(Ease::Linear);
  // Read after DoCounter, so the expected 3 includes "0": that text is first written while the
  // world runs.
  const auto before = label.changeCount();
  world.RunFor(1.0f, 60.0f);
  EXPECT_EQ(label.changeCount() - before, 3u);  // "0", "1", "2"
}

TEST_F(UiTweens, FadesAndFillsReachTheirEnds) {
  Image& image = Panel("Bar", root(), {600.0f, 600.0f}, {400.0f, 50.0f});
  auto& group = image.gameObject().AddComponent<CanvasGroup>();
  Label& label = MakeLabel();
  DoFade(image, 0.25f, 0.5f);
  DoFade(group, 0.0f, 0.5f);
  DoFillAmount(image, 0.0f, 0.5f);
  DoColor(label, Color::red(), 0.5f);
  world.RunFor(0.5f, 30.0f);
  EXPECT_FLOAT_EQ(image.alpha(), 0.25f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
  EXPECT_EQ(label.color(), Color::red());
  // The group on the image's own object counts too: 0.25 * 0 = 0.
  EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.0f);
}

TEST_F(UiTweens, LettersPopInOneAfterAnother) {
  Label& label = MakeLabel();
  label.SetText("<b>Hi</b> you");
  // Neither the tags nor the space count as letters: "Hi" and "you" make 5.
  ASSERT_EQ(label.letterCount(), 5);
  Sequence hide = Tweens::CreateSequence();
  // Joins begin at the start of the second interval, 0.2, and their delays add up. Letter 0 fades
  // from 0.25 and scales from 0.30, letter 1 fades from 0.35, and letter 2 from 0.45.
  Sequence show = Tweens::CreateSequence().AppendInterval(0.2f).AppendInterval(0.2f);
  for (int i = 0; i < label.letterCount(); ++i) {
    hide.Join(DoFadeLetter(label, i, 0.0f, 0.01f));
    show.Join(DoFadeLetter(label, i, 1.0f, 0.1f).SetDelay(0.05f))
        .Join(DoScaleLetter(label, i, 2.0f, 0.1f).SetDelay(0.05f).SetLoops(2, LoopType::Yoyo));
  }
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(label.letter(4).alpha, 0.0f);
  world.RunFor(0.33f, 100.0f);  // letter 1 fades in from 0.35
  EXPECT_FLOAT_EQ(label.letter(0).alpha, 1.0f);
  EXPECT_FLOAT_EQ(label.letter(2).alpha, 0.0f);
  world.RunFor(1.0f, 100.0f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(label.letter(i).alpha, 1.0f);
    // Two Yoyo loops take the scale up to 2 and back to 1.
    EXPECT_FLOAT_EQ(label.letter(i).scale, 1.0f);
  }
  label.SetLetterAlpha(99, 0.0f);  // ignored
  label.SetText("new");
  EXPECT_EQ(label.letterCount(), 3);
}
