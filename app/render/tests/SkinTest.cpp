#include "app/render/Skin.h"
#include "app/render/SkinTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/TextFile.h"
#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/style/PanelStyle.h"
#include "shell/style/UiStyle.h"

namespace app {
namespace {

using shell::UiStyle;
using shell::UiStyles;

std::string ShippedText() {
  const auto text = base::ReadTextFile(engine::Resources::Root() / "skin.json", base::TextFileCap::kResource);
  EXPECT_TRUE(text.ok()) << (text ? "" : text.error().message);
  return text ? text.value() : std::string();
}

bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(SkinTable, TheShippedTableHasAFaceForEveryStyleAndEveryPanel) {
  const auto table = SkinTable::Parse(ShippedText());
  ASSERT_TRUE(table.ok()) << table.error().message;
  // The names the screens' styles go by are distinct and read back as the same style.
  std::set<std::string> names;
  for (const UiStyle style : UiStyles::kAll) {
    names.insert(std::string(UiStyles::Name(style)));
    EXPECT_EQ(UiStyles::Named(UiStyles::Name(style)), style) << UiStyles::Name(style);
    EXPECT_GT(table.value().Button(style).top.a, 0.0f) << UiStyles::Name(style);
  }
  EXPECT_EQ(names.size(), UiStyles::kAll.size());
  for (const shell::PanelStyle style : shell::PanelStyles::kAll) {
    EXPECT_EQ(shell::PanelStyles::Named(shell::PanelStyles::Name(style)), style);
    EXPECT_GT(table.value().Panel(style).top.a, 0.0f) << shell::PanelStyles::Name(style);
  }
}

// A table with one entry changed from the shipped one is refused, naming the file and the field.
TEST(SkinTable, ABadEntryIsRefusedNamingTheFileAndTheField) {
  const std::string shipped = ShippedText();
  const auto Changed = [&](const std::string& from, const std::string& to) {
    std::string text = shipped;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  const std::string go = R"("go": {"top": "#6BE36B", "bottom": "#2FAE4F"},)";
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {Changed(go, ""), "skin.json: buttons.go: missing"},
      {Changed(go, go + R"( "book": {"top": "#6BE36B", "bottom": "#2FAE4F"},)"),
       "skin.json: buttons.book: unknown field"},
      {Changed(go, R"("go": {"top": "#6BE36B"},)"), "skin.json: buttons.go.bottom: missing"},
      {Changed(go, R"("go": {"top": "#6BE36B", "bottom": "#2FAE4F", "radius": 3},)"),
       "skin.json: buttons.go.radius: unknown field"},
      {Changed(go, R"("go": {"top": "green", "bottom": "#2FAE4F"},)"),
       R"(skin.json: buttons.go.top: expected a colour "#RRGGBB" or "#RRGGBBAA")"},
      {Changed(go, R"("go": "#6BE36B",)"), "skin.json: buttons.go: expected an object"},
      {Changed(R"("tooltip")", R"("hint")"), "skin.json: panels.hint: unknown field"},
      {Changed(R"("panels")", R"("boxes")"), "skin.json: boxes: unknown field"},
      {R"({"buttons": {}, "panels": {}})", "skin.json: buttons.plain: missing"},
      {R"({"buttons": {}})", "skin.json: panels: missing"},
      {"{", "skin.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    const auto table = SkinTable::Parse(c.text);
    ASSERT_FALSE(table.ok()) << c.error;
    EXPECT_EQ(table.error().message.substr(0, std::string(c.error).size()), c.error);
  }
}

class SkinLook : public ::testing::Test {
 protected:
  engine::Image& Widget(const char* name, bool button, engine::Vector2 size = {400, 140}) {
    engine::GameObject& object = world.CreateUIObject(name);
    static_cast<engine::RectTransform&>(object.transform()).SetSizeDelta(size);
    auto& image = object.AddComponent<engine::Image>();
    if (button) object.AddComponent<engine::Button>();
    return image;
  }
  engine::Color Face(const engine::Image& image) { return Skin::LookOf(image, 400, 140, true).top; }

  engine::World world;
  const SkinTable& table = SkinTable::Shipped();
};

// Colours follow the style the screen set, never the words in a name.
TEST_F(SkinLook, AButtonTakesTheColourOfItsStyleWhateverItsName) {
  const struct {
    const char* name;
    std::optional<UiStyle> style;  // none: left unmarked
    UiStyle face;
  } cases[] = {
      {"BookButton", std::nullopt, UiStyle::Plain},  // "ok" inside a name is no OK
      {"PlayButton", std::nullopt, UiStyle::Plain}, {"CloseButton", std::nullopt, UiStyle::Plain},
      {"BookButton", UiStyle::Go, UiStyle::Go},     {"Anything", UiStyle::Close, UiStyle::Close},
      {"Cards", UiStyle::Cards, UiStyle::Cards},
  };
  for (const auto& c : cases) {
    engine::Image& image = Widget(c.name, true);
    if (c.style) UiStyles::Set(image.gameObject(), *c.style);
    EXPECT_TRUE(Same(Face(image), table.Button(c.face).top)) << c.name << " as " << UiStyles::Name(c.face);
  }
  // A tag meant for something else leaves the button plain.
  engine::Image& camera = Widget("OkButton", true);
  camera.gameObject().SetTag("MainCamera");
  EXPECT_TRUE(Same(Face(camera), table.Button(UiStyle::Plain).top));
  // The default colour the plain button shows differs from the forward step's.
  EXPECT_FALSE(Same(table.Button(UiStyle::Plain).top, table.Button(UiStyle::Go).top));
}

TEST_F(SkinLook, APictureTakesTheColourOfItsPanelStyleWhateverItsName) {
  using shell::PanelStyle;
  using shell::PanelStyles;
  const struct {
    const char* name;
    std::optional<PanelStyle> style;
    engine::Vector2 size;
    SkinTable::Swatch face;
    bool round;
  } cases[] = {
      {"NavBarNotification", std::nullopt, {40, 40}, table.Panel(PanelStyle::Plain), false},
      {"ProgressFill", std::nullopt, {400, 40}, table.Panel(PanelStyle::Plain), false},
      {"Dot", PanelStyle::Badge, {40, 40}, table.Panel(PanelStyle::Badge), true},
      {"Gauge", PanelStyle::Fill, {400, 40}, table.Panel(PanelStyle::Fill), false},
      {"Hint", PanelStyle::Tooltip, {500, 150}, table.Panel(PanelStyle::Tooltip), false},
      {"Spot", PanelStyle::Glow, {120, 120}, table.Panel(PanelStyle::Glow), true},
      {"Window", std::nullopt, {900, 900}, table.card, false},
      {"Window", PanelStyle::Tooltip, {900, 900}, table.Panel(PanelStyle::Tooltip), false},
  };
  for (const auto& c : cases) {
    engine::Image& image = Widget(c.name, false, c.size);
    if (c.style) PanelStyles::Set(image.gameObject(), *c.style);
    const Skin::Look look = Skin::LookOf(image, c.size.x, c.size.y, false);
    EXPECT_TRUE(Same(look.top, c.face.top)) << c.name;
    EXPECT_EQ(look.badge, c.round) << c.name;
  }
}

TEST_F(SkinLook, AColourTheGameSetIsDrawnAsSet) {
  engine::Image& image = Widget("PlayButton", true);
  UiStyles::Set(image.gameObject(), UiStyle::Go);
  image.SetColor({0.2f, 0.3f, 0.4f, 1.0f});
  EXPECT_TRUE(Same(Face(image), {0.2f, 0.3f, 0.4f, 1.0f}));
}

TEST_F(SkinLook, OnlyACloseButtonWithoutACaptionShowsACross) {
  engine::Image& marked = Widget("X", true);
  UiStyles::Set(marked.gameObject(), UiStyle::Close);
  EXPECT_EQ(Skin::IconFor(marked).symbol, U'\u2715');
  EXPECT_EQ(Skin::IconFor(Widget("CloseButton", true)).symbol, 0u) << "a name alone makes no cross";
  engine::Image& captioned = Widget("Y", true);
  UiStyles::Set(captioned.gameObject(), UiStyle::Close);
  world.CreateUIObject("Label", &captioned.transform()).AddComponent<engine::Label>().SetText("Close");
  EXPECT_EQ(Skin::IconFor(captioned).symbol, 0u);
}

}  // namespace
}  // namespace app
