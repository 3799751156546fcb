#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/render/CanvasPainter.h"
#include "app/text/FontSet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "platform/DebugMenu.h"
#include "platform/DebugScreen.h"
#include "shell/debug/DebugMenuPanel.h"

namespace app {
namespace {

// A debug screen with one switch of each kind: a toggle that starts on, a checkbox that
// starts off. What they were last set to is kept here.
bool toggleSet = true;
bool checkboxSet = false;

class SwitchScreen final : public platform::debugger::CustomDebugger {
 public:
  std::string GetTitle() const override { return "Switch paint test"; }
  int GetOrderIndex() const override { return 0; }
  bool ReSetupScreenOnShown() const override { return true; }
  void SetupScreen(platform::debugger::Screen& screen) override {
    screen.Toggle("Toggle starts on", true, [](bool on) { toggleSet = on; }, {});
    screen.CheckboxButton("Checkbox starts off", [](bool on) { checkboxSet = on; });
  }
};

class DebugSwitchPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = FontSet::Open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    fonts = std::move(opened).value();
    atlas = std::make_unique<FontAtlas>(*fonts, 512);
    painter = std::make_unique<CanvasPainter>(*atlas);
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    platform::debugger::DebugMenu::Instance().RegisterOnce<SwitchScreen>();
    panel = &shell::DebugMenuPanel::Build(canvas);
    panel->Toggle();
    panel->ShowScreen("Switch paint test");
  }

  // How many glyph and box vertices a frame of the menu draws.
  std::pair<std::size_t, std::size_t> Drawn() {
    UiDrawList list;
    painter->Paint(world, list);
    std::size_t glyphs = 0, boxes = 0;
    for (const UiVertex& v : list.vertices()) (v.kind == UiVertex::Glyph ? glyphs : boxes) += 1;
    return {glyphs, boxes};
  }
  engine::GameObject& Row(const std::string& name) {
    engine::GameObject& content = *panel->content;
    for (std::size_t i = 0; i < content.childCount(); ++i) {
      if (content.child(i).name() == name && !content.child(i).IsDestroyRequested()) return content.child(i);
    }
    ADD_FAILURE() << "no row " << name;
    return content;
  }

  engine::World world;
  engine::World::Scope scope{world};
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<FontAtlas> atlas;
  std::unique_ptr<CanvasPainter> painter;
  shell::DebugMenuPanel* panel = nullptr;
};

TEST_F(DebugSwitchPaint, ASwitchIsDrawnWithItsTickOnlyWhileOnAndAClickRedrawsIt) {
  toggleSet = true;
  checkboxSet = false;
  const auto start = Drawn();  // the toggle ticked, the checkbox not

  ASSERT_TRUE(engine::UiSystem::Of(world).Click(Row("Widget1")));  // the checkbox on
  EXPECT_TRUE(checkboxSet);
  const auto bothOn = Drawn();
  EXPECT_GT(bothOn.first, start.first);  // a second tick mark (a picture, drawn as a glyph)

  ASSERT_TRUE(engine::UiSystem::Of(world).Click(Row("Widget0")));  // the toggle off
  EXPECT_FALSE(toggleSet);
  EXPECT_EQ(Drawn(), start);  // one tick again, only in the other box

  ASSERT_TRUE(engine::UiSystem::Of(world).Click(Row("Widget1")));  // the checkbox off too
  EXPECT_FALSE(checkboxSet);
  const auto bothOff = Drawn();
  EXPECT_LT(bothOff.first, start.first);
}

}  // namespace
}  // namespace app
