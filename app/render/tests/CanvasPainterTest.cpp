#include "app/render/CanvasPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/text/FontMeasurer.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "shell/style/UiStyle.h"

namespace app {
namespace {

using engine::Color;

// A 1242 x 2688 screen: canvas units are pixels, the canvas's centre is (621, 1344).
class CanvasPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = FontSet::Open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    fonts = std::move(opened).value();
    atlas = std::make_unique<FontAtlas>(*fonts, 512);
    painter = std::make_unique<CanvasPainter>(*atlas);
  }

  engine::Canvas& MakeCanvas(const char* name, int order) {
    auto& canvas = world.CreateUIObject(name).AddComponent<engine::Canvas>();
    canvas.sortingOrder = order;
    return canvas;
  }
  engine::Image& Picture(const char* name, engine::Transform& parent, engine::Vector2 at,
                         engine::Vector2 size, Color color) {
    engine::GameObject& object = world.CreateUIObject(name, &parent);
    auto& rect = static_cast<engine::RectTransform&>(object.transform());
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
  }
  UiDrawList Paint() {
    UiDrawList list;
    painter->Paint(world, list);
    return list;
  }
  // The face colour of the first box vertex of this red, or -1.
  static int FirstBoxWithRed(const UiDrawList& list, std::uint8_t red) {
    for (std::size_t i = 0; i < list.vertices().size(); ++i) {
      const UiVertex& v = list.vertices()[i];
      if (v.kind != UiVertex::Glyph && v.color[0] == red) return static_cast<int>(i);
    }
    return -1;
  }

  engine::World world;
  engine::World::Scope scope{world};
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<FontAtlas> atlas;
  std::unique_ptr<CanvasPainter> painter;
};

TEST_F(CanvasPainterTest, CanvasesDrawBySortingOrderAndHierarchyDepthFirst) {
  engine::Canvas& top = MakeCanvas("Top", 5);
  engine::Canvas& bottom = MakeCanvas("Bottom", 0);
  Picture("OnTop", top.transform(), {0, 0}, {100, 100}, Color::FromBytes(200, 0, 0));
  engine::Image& parent =
      Picture("Parent", bottom.transform(), {0, 0}, {300, 300}, Color::FromBytes(100, 0, 0));
  Picture("Child", parent.transform(), {0, 0}, {100, 100}, Color::FromBytes(150, 0, 0));
  Picture("Sibling", bottom.transform(), {0, 0}, {100, 100}, Color::FromBytes(170, 0, 0));
  const UiDrawList list = Paint();
  const int a = FirstBoxWithRed(list, 100), b = FirstBoxWithRed(list, 150), c = FirstBoxWithRed(list, 170),
            d = FirstBoxWithRed(list, 200);
  ASSERT_GE(a, 0);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);  // the higher sorting order last, though made first
  // A switched-off object and everything under it draw nothing.
  parent.gameObject().SetActive(false);
  const UiDrawList without = Paint();
  EXPECT_EQ(FirstBoxWithRed(without, 100), -1);
  EXPECT_EQ(FirstBoxWithRed(without, 150), -1);
}

TEST_F(CanvasPainterTest, CanvasGroupsFadeAndMasksClipWhatTheyHold) {
  engine::Canvas& canvas = MakeCanvas("Canvas", 0);
  engine::Image& panel = Picture("Panel", canvas.transform(), {0, 0}, {400, 200}, Color::FromBytes(10, 0, 0));
  Picture("Inside", panel.transform(), {0, 0}, {100, 100}, Color::FromBytes(20, 0, 0));
  Picture("Outside", canvas.transform(), {0, 500}, {100, 100}, Color::FromBytes(30, 0, 0));
  panel.gameObject().AddComponent<engine::RectMask2D>();
  panel.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  const UiDrawList list = Paint();
  const int inside = FirstBoxWithRed(list, 20), outside = FirstBoxWithRed(list, 30);
  ASSERT_GE(inside, 0);
  ASSERT_GE(outside, 0);
  EXPECT_EQ(list.vertices()[static_cast<std::size_t>(inside)].color[3], 128);  // half faded
  EXPECT_EQ(list.vertices()[static_cast<std::size_t>(outside)].color[3], 255);
  const auto commandOf = [&](int vertex) {
    for (const auto& c : list.commands())
      if (vertex >= c.first && vertex < c.first + c.count) return c;
    return UiDrawList::Command{};
  };
  const UiDrawList::Command clipped = commandOf(inside);
  ASSERT_TRUE(clipped.clipped);
  EXPECT_FLOAT_EQ(clipped.clip.x, 621 - 200);
  EXPECT_FLOAT_EQ(clipped.clip.y, 1344 - 100);
  EXPECT_FLOAT_EQ(clipped.clip.width, 400);
  EXPECT_FLOAT_EQ(clipped.clip.height, 200);
  EXPECT_FALSE(commandOf(outside).clipped);
}

TEST_F(CanvasPainterTest, PlainImagesTakeTheSkinAndColouredOnesKeepTheirColour) {
  engine::Canvas& canvas = MakeCanvas("Canvas", 0);
  engine::Image& play = Picture("PlayButton", canvas.transform(), {0, 0}, {400, 140}, Color::white());
  play.gameObject().AddComponent<engine::Button>();
  shell::UiStyles::Set(play.gameObject(), shell::UiStyle::Go);
  Picture("Dimmer", canvas.transform(), {0, 0}, {1242, 2688}, {0, 0, 0, 0.6f});
  const UiDrawList list = Paint();
  // The button's face is green; the dimmer keeps its black at 60 %.
  bool green = false, dimmer = false;
  for (const UiVertex& v : list.vertices()) {
    green = green || (v.color[1] > v.color[0] + 60 && v.color[1] > v.color[2] && v.color[3] == 255);
    dimmer = dimmer || (v.color[0] == 0 && v.color[1] == 0 && v.color[2] == 0 && v.color[3] == 153);
  }
  EXPECT_TRUE(green);
  EXPECT_TRUE(dimmer);
}

// A text field takes clicks like a button, but the white it was given is what shows: a flat
// light box, no button face of the skin's colours, no shadow under it.
TEST_F(CanvasPainterTest, ATextFieldIsDrawnInTheWhiteItWasGivenNotAsAButton) {
  engine::Canvas& canvas = MakeCanvas("Canvas", 0);
  engine::Image& field = Picture("NameField", canvas.transform(), {0, 0}, {700, 130}, Color::white());
  field.gameObject().AddComponent<engine::InputField>();
  const UiDrawList list = Paint();
  ASSERT_FALSE(list.vertices().empty());
  for (const UiVertex& v : list.vertices()) {
    if (v.kind == UiVertex::Glyph) continue;
    EXPECT_GE(std::min({v.color[0], v.color[1], v.color[2]}), 220) << "a coloured or dark vertex";
    EXPECT_EQ(v.color[3], 255);
  }
  // The same white on a button takes the skin's face.
  engine::Image& button = Picture("Button", canvas.transform(), {0, 400}, {700, 130}, Color::white());
  button.gameObject().AddComponent<engine::Button>();
  bool coloured = false;
  const UiDrawList both = Paint();
  for (const UiVertex& v : both.vertices())
    coloured = coloured || (v.kind != UiVertex::Glyph && v.color[2] > v.color[0] + 60);
  EXPECT_TRUE(coloured);
}

TEST_F(CanvasPainterTest, AButtonIsDarkerWhileHeldAndGreyWhenItCannotBeUsed) {
  engine::Canvas& canvas = MakeCanvas("Canvas", 0);
  engine::Image& play = Picture("PlayButton", canvas.transform(), {0, 0}, {400, 140}, Color::white());
  auto& button = play.gameObject().AddComponent<engine::Button>();
  shell::UiStyles::Set(play.gameObject(), shell::UiStyle::Go);
  const auto green = [&] {
    int sum = 0;
    const UiDrawList list = Paint();
    for (const UiVertex& v : list.vertices()) sum += v.color[1];
    return sum;
  };
  const int resting = green();
  auto& input = world.System<engine::Input>();
  input.PressPointer({621, 1344});  // the button's centre
  world.Step(1.0f / 60);
  const int held = green();
  EXPECT_LT(held, resting);
  input.MovePointer({100, 100});  // held elsewhere
  world.Step(1.0f / 60);
  EXPECT_EQ(green(), resting);
  input.ReleasePointer();
  world.Step(1.0f / 60);
  button.SetInteractable(false);
  EXPECT_LT(green(), held);
}

TEST_F(CanvasPainterTest, FilledImagesCarryTheirFill) {
  engine::Canvas& canvas = MakeCanvas("Canvas", 0);
  engine::Image& bar = Picture("Bar", canvas.transform(), {0, 0}, {400, 40}, Color::FromBytes(40, 200, 0));
  bar.SetFillAmount(0.25f);
  EXPECT_FLOAT_EQ(Paint().vertices().front().fill[1], 1.0f);  // a Simple image ignores it
  bar.type = engine::ImageType::Filled;
  const UiVertex filled = Paint().vertices().front();
  EXPECT_FLOAT_EQ(filled.fill[0], 1.0f);  // horizontal
  EXPECT_FLOAT_EQ(filled.fill[1], 0.25f);
  bar.fillMethod = engine::FillMethod::Radial360;
  const UiDrawList radial = Paint();
  EXPECT_EQ(radial.vertices().front().kind, UiVertex::Radial);
  EXPECT_EQ(radial.commands().front().kind, UiVertex::Radial);
}

// A picture stands as a square on its rectangle's shorter side; a row of stars ("star3")
// shares its rectangle's width out: one star per cell, side by side, centred on the row.
TEST_F(CanvasPainterTest, ARowOfStarsShowsEachStarInItsOwnCell) {
  struct Case {
    const char* sprite;
    engine::Vector2 size;
    int stars;
    float cell;  // canvas pixels from one star's centre to the next
  };
  for (const Case& c :
       {Case{"star", {120, 40}, 1, 0}, Case{"star1", {40, 40}, 1, 0}, Case{"star3", {120, 40}, 3, 40},
        Case{"star5", {200, 40}, 5, 40}, Case{"star2", {300, 40}, 2, 150}}) {
    SCOPED_TRACE(c.sprite);
    engine::World pictures;
    engine::World::Scope in(pictures);
    auto& canvas = pictures.CreateUIObject("Canvas").AddComponent<engine::Canvas>();
    engine::GameObject& object = pictures.CreateUIObject("Stars", &canvas.transform());
    static_cast<engine::RectTransform&>(object.transform()).SetSizeDelta(c.size);
    object.AddComponent<engine::Image>().SetSprite(c.sprite);
    UiDrawList list;
    painter->Paint(pictures, list);
    // Each star is a glyph quad of two triangles; its centre is the mean of its corners.
    std::vector<float> centres;
    const auto& v = list.vertices();
    for (std::size_t i = 0; i + 5 < v.size(); i += 6) {
      if (v[i].kind != UiVertex::Glyph) continue;
      float x = 0;
      for (std::size_t k = 0; k < 6; ++k) x += v[i + k].x;
      centres.push_back(x / 6);
    }
    ASSERT_EQ(static_cast<int>(centres.size()), c.stars);
    for (int i = 0; i < c.stars; ++i) {
      EXPECT_NEAR(centres[static_cast<std::size_t>(i)],
                  621.0f + (static_cast<float>(i) + 0.5f - static_cast<float>(c.stars) * 0.5f) * c.cell, 1.0f)
          << i;
    }
  }
}

}  // namespace
}  // namespace app
