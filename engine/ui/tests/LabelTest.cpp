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

TEST(RichText, LinksMarkTheirRuns) {
  const TextRun base{{}, 40.0f, Color::white(), false};
  const auto runs =
      RichText::Parse(R"(a<link="https://x.example">b<b>c</b></link><link='y'>d</link>e)", base);
  ASSERT_EQ(runs.size(), 5u);
  const char* links[] = {"", "https://x.example", "https://x.example", "y", ""};
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].link, links[i]) << runs[i].text;
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(RichText::Strip("<link=>x</link>"), "<link=>x</link>");  // a link needs an address
}

TEST_F(Labels, LinkHitTestFollowsLinesAndLetterWidths) {
  // 400 x 200 centred at (600, 600); 40-unit letters are 20 wide with the estimate, lines 48 high.
  RectTransform& rect = Place("Legal", root(), {600.0f, 600.0f}, {400.0f, 200.0f});
  Label& label = rect.gameObject().AddComponent<Label>();
  label.SetFontSize(40.0f);
  label.alignment = TextAlignment::UpperLeft;
  label.SetText("Go <link=\"a\">here</link>\n<link=\"b\">or there</link>");
  struct Case {
    Vector2 point;
    bool rightToLeft;
    const char* link;
  };
  const Case cases[] = {
      {{470.0f, 680.0f}, false, "a"},  // the "h" of "here": letters 3 to 6 span x -140..-60
      {{410.0f, 680.0f}, false, ""},   // "G"
      {{530.0f, 680.0f}, false, "a"},  // the last "e"
      {{450.0f, 630.0f}, false, "b"},  // second line, 52 to 4 high
      {{570.0f, 630.0f}, false, ""},   // past the end of the second line
      {{450.0f, 590.0f}, false, ""},   // below both lines
      {{450.0f, 705.0f}, false, ""},   // above the rectangle
      {{530.0f, 680.0f}, true, ""},    // right to left: "G" now stands at -80..-60
      {{470.0f, 680.0f}, true, "a"},   // and "here" at -200..-120
      {{410.0f, 680.0f}, true, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y << (c.rightToLeft ? " rtl" : ""));
    label.rightToLeft = c.rightToLeft;
    EXPECT_EQ(label.LinkAt(c.point), c.link);
  }
}

TEST_F(Labels, LayoutPlacesLinesByAlignmentAndUsesTheMeasurer) {
  RectTransform& rect = Place("Title", root(), {600.0f, 600.0f}, {400.0f, 200.0f});
  Label& label = rect.gameObject().AddComponent<Label>();
  label.SetFontSize(50.0f);
  label.SetText("ab\nc");
  Label::SetMeasurer([](std::string_view text, float size, bool) {
    return text == "a" ? size : size * 0.5f;  // "a" a whole em, the rest half
  });
  struct Case {
    TextAlignment alignment;
    float firstTop;
    float firstLeft;
    float secondLeft;
  };
  // Lines are 60 high (120 in all), 75 and 25 wide, in a rectangle spanning x -200..200, y -100..100.
  const Case cases[] = {
      {TextAlignment::UpperLeft, 100.0f, -200.0f, -200.0f},
      {TextAlignment::MiddleCenter, 60.0f, -37.5f, -12.5f},
      {TextAlignment::LowerRight, 20.0f, 125.0f, 175.0f},
  };
  for (const Case& c : cases) {
    label.alignment = c.alignment;
    const TextLayout layout = label.Layout();
    ASSERT_EQ(layout.lines().size(), 2u);
    ASSERT_EQ(layout.glyphs().size(), 3u);
    EXPECT_NEAR(layout.lines()[0].top, c.firstTop, 1e-4f);
    EXPECT_FLOAT_EQ(layout.lines()[0].height, 60.0f);
    EXPECT_FLOAT_EQ(layout.glyphs()[0].x, c.firstLeft);
    EXPECT_FLOAT_EQ(layout.glyphs()[1].x, c.firstLeft + 50.0f);
    EXPECT_FLOAT_EQ(layout.glyphs()[2].x, c.secondLeft);
    EXPECT_EQ(layout.glyphs()[2].line, 1);
  }
  Label::SetMeasurer({});
}

// Widths below are the estimate without a font: half an em per character.
TEST_F(Labels, ShrinkToFitAndWordWrapKeepTheTextInsideItsRectangle) {
  RectTransform& rect = Place("Caption", root(), {600.0f, 600.0f}, {200.0f, 100.0f});
  Label& label = rect.gameObject().AddComponent<Label>();
  label.SetFontSize(40.0f);
  label.shrinkToFit = true;
  label.SetText("0123456789");  // 200 wide at 40: fits
  EXPECT_FLOAT_EQ(label.EffectiveFontSize(), 40.0f);
  label.SetText("01234567890123456789");  // 400 wide at 40
  EXPECT_FLOAT_EQ(label.EffectiveFontSize(), 20.0f);
  EXPECT_TRUE(label.Fits());
  label.SetText(std::string(200, 'x'));
  EXPECT_FLOAT_EQ(label.EffectiveFontSize(), 40.0f * Label::kShrinkFloor);  // its floor
  EXPECT_FALSE(label.Fits());

  // Wrapping breaks after spaces first; the two lines of 8 fit at the full size.
  label.wordWrap = true;
  label.SetText("aaaa bbb cccc ddd");
  EXPECT_FLOAT_EQ(label.EffectiveFontSize(), 40.0f);
  TextLayout layout = label.Layout();
  ASSERT_EQ(layout.lines().size(), 2u);
  EXPECT_FLOAT_EQ(layout.lines()[0].width, 160.0f);  // "aaaa bbb", its space at the break takes no room
  EXPECT_EQ(layout.glyphs()[9].codePoint, U'c');
  EXPECT_EQ(layout.glyphs()[9].line, 1);
  EXPECT_FLOAT_EQ(layout.glyphs()[9].x, rect.rect().x + (200.0f - 160.0f) * 0.5f);
  // Three lines do not fit in 100 at 40 (3 x 48): it shrinks until they do or it needs fewer.
  label.SetText("aaaa bbb cccc ddd eeee");
  EXPECT_LT(label.EffectiveFontSize(), 40.0f);
  EXPECT_TRUE(label.Fits());
  // CJK text breaks between any two characters.
  label.SetText("\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042");
  layout = label.Layout();
  EXPECT_EQ(layout.lines().size(), 2u);
  EXPECT_TRUE(label.Fits());
  // A word longer than the line stays whole and shrinks instead.
  label.SetText("Konfidentsialnost");
  layout = label.Layout();
  EXPECT_EQ(layout.lines().size(), 1u);
  EXPECT_TRUE(label.Fits());
}
