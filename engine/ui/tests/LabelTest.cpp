#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/UiFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

using namespace engine;

namespace {

class Labels : public ::testing::Test, protected engine::testing::UiFixture {};

}  // namespace

TEST(RichText, ParsesTheSubsetAndKeepsEverythingElseAsText) {
  const TextRun base{{}, 40.0f, Color::white(), false};
  const Color gold = *RichText::ParseColor("#FFCC00");
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const std::vector<Case> cases = {
      {"plain", {{"plain", 40.0f, Color::white(), false}}},
      {"a<b>b</b>c",
       {{"a", 40.0f, Color::white(), false},
        {"b", 40.0f, Color::white(), true},
        {"c", 40.0f, Color::white(), false}}},
      {"<size=60>$<color=#FFCC00>100</color></size>",
       {{"$", 60.0f, Color::white(), false}, {"100", 60.0f, gold, false}}},
      {"<color=red><b>x</b></color>", {{"x", 40.0f, Color::red(), true}}},
      {"<i>1</i> < 2 <size=big>", {{"<i>1</i> < 2 <size=big>", 40.0f, Color::white(), false}}},
      {"</b>odd<b>open", {{"</b>odd", 40.0f, Color::white(), false}, {"open", 40.0f, Color::white(), true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RichText::Parse(c.text, base), c.runs);
  }
  EXPECT_EQ(RichText::Strip("<b>Level</b> <size=50>12</size>"), "Level 12");
  EXPECT_FALSE(RichText::ParseColor("#12345").has_value());
  EXPECT_FALSE(RichText::ParseColor("#GG0000").has_value());
  EXPECT_NEAR(RichText::ParseColor("#F808")->a, 0.5333f, 1e-3f);
}

TEST_F(Labels, PreferredWidthFollowsTheRunsAndAutoSizeFitsTheRectangle) {
  RectTransform& rect = Place("Score", root(), {600.0f, 600.0f}, {300.0f, 100.0f});
  Label& label = rect.gameObject().AddComponent<Label>();
  label.SetFontSize(40.0f);
  label.SetText("1234");
  EXPECT_FLOAT_EQ(label.preferredWidth(), 80.0f);  // half an em per character
  label.SetText("12<size=80>34</size>");
  EXPECT_FLOAT_EQ(label.preferredWidth(), 120.0f);
  label.richText = false;
  label.SetText("<b>");
  EXPECT_EQ(label.plainText(), "<b>");

  label.richText = true;
  label.SetText("1,000,000$");  // 10 characters
  label.autoSize = true;
  label.minFontSize = 20.0f;
  label.maxFontSize = 80.0f;
  EXPECT_FLOAT_EQ(label.EffectiveFontSize(), 60.0f);  // 10 x 30 = 300 wide
  label.SetText("1,000,000,000,000$");
  EXPECT_FLOAT_EQ(label.EffectiveFontSize(), 33.0f);
  label.SetText(std::string(200, '9'));
  EXPECT_FLOAT_EQ(label.EffectiveFontSize(), 20.0f);  // never below the minimum

  const auto changes = label.changeCount();
  label.SetText(label.text());
  EXPECT_EQ(label.changeCount(), changes);
  Label::SetMeasurer(
      [](std::string_view text, float size, bool) { return static_cast<float>(text.size()) * size; });
  label.autoSize = false;
  label.SetText("ab");
  EXPECT_FLOAT_EQ(label.preferredWidth(), 80.0f);
  Label::SetMeasurer({});
}
