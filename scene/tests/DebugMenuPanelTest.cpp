#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "scene/tests/GameWorldFixture.h"
#include "shell/debug/DebugInput.h"
#include "shell/debug/DebugMenuPanel.h"
#include "shell/saved/Stores.h"

namespace scene {
namespace {

using shell::DebugInput;
using shell::DebugMenuPanel;
using shell::Prefs;

class DebugMenuOnScreen : public testing::GameWorldFixture {};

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

}  // namespace
}  // namespace scene
