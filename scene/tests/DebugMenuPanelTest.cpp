#include <gtest/gtest.h>

#include <functional>

#include "economy/piggybank/PiggyBankManager.h"
#include "engine/scene/GameObject.h"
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

}  // namespace
}  // namespace scene
