#include "app/text/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/render/CanvasPainter.h"
#include "app/text/FontMeasurer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace app {
namespace {

class FontAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = FontSet::Open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    fonts = std::move(opened).value();
  }

  // The atlas's pixels inside a glyph's rectangle.
  static std::vector<std::uint8_t> Ink(const FontAtlas& atlas, const FontAtlas::Glyph& g) {
    std::vector<std::uint8_t> ink;
    for (int y = g.y; y < g.y + g.height; ++y)
      for (int x = g.x; x < g.x + g.width; ++x) ink.push_back(atlas.AlphaAt(x, y));
    return ink;
  }

  std::unique_ptr<FontSet> fonts;
};

TEST_F(FontAtlasTest, AGlyphIsDrawnOncePerSizeAndStyleAndReused) {
  FontAtlas atlas(*fonts, 256);
  const FontAtlas::Glyph first = atlas.Get(U'A', 32, false);
  EXPECT_EQ(atlas.glyphCount(), 1);
  EXPECT_TRUE(atlas.dirty());
  atlas.MarkUploaded();
  const FontAtlas::Glyph again = atlas.Get(U'A', 32, false);
  EXPECT_EQ(atlas.glyphCount(), 1);
  EXPECT_FALSE(atlas.dirty());  // nothing new to upload
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  // Another size, the bold face and another letter each take a place of their own.
  const FontAtlas::Glyph bigger = atlas.Get(U'A', 48, false);
  const FontAtlas::Glyph bold = atlas.Get(U'A', 32, true);
  atlas.Get(U'B', 32, false);
  EXPECT_EQ(atlas.glyphCount(), 4);
  EXPECT_GT(bigger.height, first.height);
  EXPECT_GE(bold.width, first.width);
  EXPECT_FALSE(first.box);
  // A capital stands on the baseline and has ink.
  EXPECT_NEAR(first.top, first.height, 2);
  const auto ink = Ink(atlas, first);
  EXPECT_GT(*std::max_element(ink.begin(), ink.end()), 200);
}

TEST_F(FontAtlasTest, GlyphsDoNotOverlapAndAFullAtlasStartsOver) {
  FontAtlas atlas(*fonts, 128, 128);
  std::vector<FontAtlas::Glyph> placed;
  for (char32_t c = U'a'; c <= U'f'; ++c) placed.push_back(atlas.Get(c, 24, false));
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const auto& a = placed[i];
      const auto& b = placed[j];
      const bool apart =
          a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  const int generation = atlas.generation();
  for (char32_t c = U'A'; c <= U'Z'; ++c) atlas.Get(c, 60, false);
  EXPECT_GT(atlas.generation(), generation);  // it had to start over
  EXPECT_LT(atlas.glyphCount(), 26 + 6);
}

TEST_F(FontAtlasTest, AGlyphNoFaceHasIsDrawnAsABox) {
  FontAtlas atlas(*fonts, 256);
  constexpr char32_t kNowhere = U'\U0010FFFD';  // a private-use code point
  ASSERT_FALSE(fonts->HasGlyph(kNowhere, false));
  const FontAtlas::Glyph box = atlas.Get(kNowhere, 40, false);
  EXPECT_TRUE(box.box);
  ASSERT_GT(box.width, 4);
  ASSERT_GT(box.height, 4);
  const auto ink = Ink(atlas, box);
  const auto at = [&](int x, int y) { return ink[static_cast<std::size_t>(y * box.width + x)]; };
  // Solid edges, empty middle.
  EXPECT_EQ(at(0, box.height / 2), 255);
  EXPECT_EQ(at(box.width - 1, box.height / 2), 255);
  EXPECT_EQ(at(box.width / 2, 0), 255);
  EXPECT_EQ(at(box.width / 2, box.height - 1), 255);
  EXPECT_EQ(at(box.width / 2, box.height / 2), 0);
  EXPECT_FLOAT_EQ(fonts->AdvanceEm(kNowhere, false), FontSet::kBoxAdvance);
  // Hebrew, the one right-to-left language, is in the font.
  EXPECT_TRUE(fonts->HasGlyph(U'\u05D0', false));
}

// Japanese, Chinese and Korean letters DejaVu lacks come from the fallback face, one by one.
TEST_F(FontAtlasTest, LettersDejaVuLacksComeFromTheCjkFallback) {
  ASSERT_TRUE(fonts->hasCjk()) << "install fonts-droid-fallback";
  FontAtlas atlas(*fonts, 512);
  for (const char32_t cp : {U'\u65E5', U'\u3042', U'\u30B7', U'\u8A2D', U'\uD55C', U'\uAE00'}) {
    for (const bool bold : {false, true}) {
      SCOPED_TRACE(static_cast<int>(cp));
      const FontAtlas::Glyph& glyph = atlas.Get(cp, 40, bold);
      EXPECT_FALSE(glyph.box);
      EXPECT_FALSE(glyph.colour);
      EXPECT_GT(glyph.width, 10);
      EXPECT_GT(glyph.height, 10);
      const auto ink = Ink(atlas, glyph);
      EXPECT_GT(*std::max_element(ink.begin(), ink.end()), 200);
      // A square letter, about an em wide.
      EXPECT_NEAR(fonts->AdvanceEm(cp, bold), 1.0f, 0.12f);
    }
  }
  // Latin letters still come from DejaVu: their advances differ from the fallback's.
  EXPECT_LT(fonts->AdvanceEm(U'i', false), 0.4f);
}

// Emoji glyphs keep their colours: the atlas holds RGB, not just ink.
TEST_F(FontAtlasTest, EmojiAreDrawnInColour) {
  ASSERT_TRUE(fonts->hasEmoji()) << "install fonts-noto-color-emoji";
  FontAtlas atlas(*fonts, 512);
  for (const char32_t cp : {U'\U0001F48E', U'\U0001F3C6', U'\U0001F381', U'\U0001F1EF'}) {
    SCOPED_TRACE(static_cast<int>(cp));
    ASSERT_TRUE(fonts->IsColour(cp));
    const FontAtlas::Glyph& glyph = atlas.Get(cp, 48, false);
    EXPECT_TRUE(glyph.colour);
    EXPECT_FALSE(glyph.box);
    EXPECT_NEAR(glyph.height, 48 * 1.05, 2);
    int coloured = 0;
    for (int y = glyph.y; y < glyph.y + glyph.height; ++y) {
      for (int x = glyph.x; x < glyph.x + glyph.width; ++x) {
        const auto* p =
            &atlas.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.size()) +
                             static_cast<std::size_t>(x)) *
                            4];
        const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
        if (p[3] > 128 && spread > 40) ++coloured;
      }
    }
    EXPECT_GT(coloured, glyph.width * glyph.height / 10);
  }
  // Plain text ink is white, so it takes the label's colour.
  const FontAtlas::Glyph& a = atlas.Get(U'A', 48, false);
  EXPECT_FALSE(a.colour);
}

TEST_F(FontAtlasTest, RightToLeftLabelsRunFromTheRight) {
  engine::Label::SetMeasurer(LabelMeasurer(*fonts));
  engine::World world;
  engine::World::Scope scope(world);
  engine::GameObject& canvas = world.CreateUIObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& object = world.CreateUIObject("Word", &canvas.transform());
  static_cast<engine::RectTransform&>(object.transform()).SetSizeDelta({800, 200});
  auto& label = object.AddComponent<engine::Label>();
  label.SetText("\u05E9\u05DC\u05D5\u05DD");  // four Hebrew letters
  FontAtlas atlas(*fonts, 512);
  CanvasPainter painter(atlas);
  const auto glyphLefts = [&] {
    UiDrawList list;
    painter.Paint(world, list);
    std::vector<float> lefts;
    for (std::size_t i = 0; i < list.vertices().size(); i += 6) {
      if (list.vertices()[i].kind == UiVertex::Glyph) lefts.push_back(list.vertices()[i].x);
    }
    return lefts;
  };
  const std::vector<float> ltr = glyphLefts();
  ASSERT_EQ(ltr.size(), 4u);
  EXPECT_TRUE(std::is_sorted(ltr.begin(), ltr.end()));
  label.rightToLeft = true;
  std::vector<float> rtl = glyphLefts();
  ASSERT_EQ(rtl.size(), 4u);
  EXPECT_TRUE(std::is_sorted(rtl.rbegin(), rtl.rend()));
  engine::Label::SetMeasurer({});
}

}  // namespace
}  // namespace app
