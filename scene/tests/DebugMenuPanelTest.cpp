#include <gtest/gtest.h>

#include <functional>

#include "economy/piggybank/PiggyBankManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "scene/tests/GameWorldFixture.h"
#include "shell/GameSystem.h"
#include "shell/debug/DebugInput.h"
#include "shell/debug/DebugMenuPanel.h"
#include "shell/saved/Stores.h"

namespace scene {
namespace {

using shell::DebugInput;
using shell::DebugMenuPanel;
using shell::Prefs;

class DebugMenuOnScreen : public testing::GameWorldFixture {
 protected:
  void OpenGameProgress() {
    scene.debugMenu->Toggle();
    Step();
    Click("Canvas/DebugMenu/Content/Game Progress");
    Step();
  }
  // The row drawn for the widget with this caption (nullptr when none).
  engine::GameObject* Row(const std::string& caption) const {
    const engine::GameObject& content = *scene.debugMenu->content;
    for (std::size_t i = 0; i < content.childCount(); ++i) {
      engine::GameObject& row = content.child(i);
      if (row.IsDestroyRequested()) continue;
      for (std::size_t j = 0; j < row.childCount(); ++j) {
        const auto* label = row.child(j).GetComponent<engine::Label>();
        if (label != nullptr && label->text() == caption) return &row;
      }
    }
    return nullptr;
  }
};

TEST_F(DebugMenuOnScreen, OpensTheGameProgressScreenAndItsButtonsAct) {
  BootToMoneyRoom();
  DebugMenuPanel& panel = *scene.debugMenu;
  EXPECT_FALSE(panel.IsOpen());
  panel.Toggle();
  ASSERT_TRUE(panel.IsOpen());
  Step();
  Click("Canvas/DebugMenu/Content/Game Progress");
  Step();
  // The screen's widgets are drawn in order; "Randomize Chess" is the sixth.
  engine::GameObject* randomize = nullptr;
  for (std::size_t i = 0; i < panel.content->childCount(); ++i) {
    engine::GameObject& row = panel.content->child(i);
    if (row.IsDestroyRequested()) continue;
    if (row.name() == "Widget5") randomize = &row;
  }
  ASSERT_NE(randomize, nullptr);
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(*randomize));
  EXPECT_EQ(DebugInput::CheckChess(Prefs().GetString("ChessPos")), DebugInput::ChessSet);
  Click("Canvas/DebugMenu/CloseButton");
  EXPECT_FALSE(panel.IsOpen());
}

// A switch shows whether it is on: its tick is drawn only while on, and a click turns the
// tick and the setting behind it over together.
TEST_F(DebugMenuOnScreen, EachSwitchShowsItsStateAndAClickTurnsItOver) {
  using shell::GameSystem;
  struct Case {
    const char* caption;
    bool startsOn;
    std::function<bool()> setting;
    bool settingWhileOn;
  };
  const Case cases[] = {
      {"Green Screen Disabled", false, [] { return GameSystem::Agent->EnableGreenScreen; }, false},
      {"Table Enabled", false, [] { return GameSystem::Agent->TableEnabled; }, true},
      {"UI Enabled", false, [] { return GameSystem::Agent->UiEnabled; }, true},
      {"Piggy Bank Debug Disabled", true,
       [] { return economy::PiggyBankManager::Instance->AreCheatsEnabled; }, false},
  };
  BootToMoneyRoom();
  ASSERT_NE(GameSystem::Agent, nullptr);
  ASSERT_NE(economy::PiggyBankManager::Instance, nullptr);
  OpenGameProgress();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    engine::GameObject* row = Row(c.caption);
    ASSERT_NE(row, nullptr);
    auto* toggle = row->GetComponent<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->graphic);
    EXPECT_EQ(toggle->isOn(), c.startsOn);
    EXPECT_EQ(toggle->graphic->isActiveAndEnabled(), c.startsOn);
    bool on = c.startsOn;
    for (int click = 0; click < 2; ++click) {
      ASSERT_TRUE(engine::UiSystem::Of(*world).Click(*row));
      on = !on;
      EXPECT_EQ(toggle->isOn(), on);
      EXPECT_EQ(toggle->graphic->isActiveAndEnabled(), on);
      EXPECT_EQ(c.setting(), on ? c.settingWhileOn : !c.settingWhileOn);
    }
  }
}

// The game progress page holds more rows than a phone's screen: a drag brings the last of
// them into view and stops there, and a row brought up by it takes a tap where it is shown.
TEST_F(DebugMenuOnScreen, ADragBringsTheRowsBelowTheScreenIntoViewAndStopsAtTheLast) {
  BootToMoneyRoom();
  OpenGameProgress();
  const auto bottomOf = [](const engine::GameObject& row) {
    return static_cast<const engine::RectTransform&>(row.transform()).GetWorldCorners()[0].y;
  };
  const auto lastRow = [&]() -> const engine::GameObject* {
    const engine::GameObject& content = *scene.debugMenu->content;
    const engine::GameObject* last = nullptr;
    for (std::size_t i = 0; i < content.childCount(); ++i)
      if (!content.child(i).IsDestroyRequested()) last = &content.child(i);
    return last;
  };
  const engine::GameObject* last = lastRow();
  ASSERT_NE(last, nullptr);
  ASSERT_LT(bottomOf(*last), 0.0f) << "the page fits the screen; nothing to scroll";
  ASSERT_NE(Row("UI Enabled"), nullptr);

  // Finger drags up the middle of the screen, far more than the page is long.
  const auto& screen = world->System<engine::Screen>();
  const float x = static_cast<float>(screen.width()) / 2, low = static_cast<float>(screen.height()) * 0.2f;
  auto& input = world->System<engine::Input>();
  for (int drag = 0; drag < 6; ++drag) {
    input.PressPointer({x, low});
    Step();
    for (int move = 1; move <= 4; ++move) {
      input.MovePointer({x, low + static_cast<float>(move) * 400});
      Step();
    }
    input.ReleasePointer();
    Step();
  }
  EXPECT_GE(bottomOf(*last), 0.0f);
  EXPECT_LT(bottomOf(*last), static_cast<float>(screen.height()) * 0.1f) << "scrolled past the last row";

  // Back down a little, to the switches: one was scrolled up under the top band, where a tap
  // does not reach it; brought into view, a tap where it shows turns it on.
  engine::GameObject& uiEnabled = *Row("UI Enabled");
  const auto* toggle = uiEnabled.GetComponent<engine::Toggle>();
  ASSERT_NE(toggle, nullptr);
  const float high = static_cast<float>(screen.height()) * 0.8f;
  EXPECT_FALSE(engine::UiSystem::Of(*world).ClickAt(toggle->targetGraphic->ScreenCenter()));
  EXPECT_FALSE(toggle->isOn());
  for (int drag = 0; drag < 10 && toggle->targetGraphic->ScreenCenter().y > high; ++drag) {
    input.PressPointer({x, high});
    Step();
    input.MovePointer({x, high - 300});
    Step();
    input.ReleasePointer();
    Step();
  }
  const engine::Vector2 shown = toggle->targetGraphic->ScreenCenter();
  ASSERT_GT(shown.y, 0.0f);
  ASSERT_LT(shown.y, high);
  EXPECT_TRUE(engine::UiSystem::Of(*world).ClickAt(shown));
  EXPECT_TRUE(toggle->isOn());
  // The debug screens outlive the test: the switch goes back off for the next one.
  EXPECT_TRUE(engine::UiSystem::Of(*world).ClickAt(shown));
  EXPECT_FALSE(toggle->isOn());

  // Shown again, the page starts from its top.
  scene.debugMenu->ShowScreen("Game Progress");
  Step();
  last = lastRow();
  ASSERT_NE(last, nullptr);
  EXPECT_LT(bottomOf(*last), 0.0f);
}

}  // namespace
}  // namespace scene
