// Ctrl+V in the window pastes the clipboard into the focused field, as typing would: here
// the friend tab's join-code field, which keeps only the code out of what is pasted.

#include <gtest/gtest.h>

#include <string>

#include "app/input/InputBridge.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "online/MatchmakingUI.h"
#include "online/OnlineMenusScene.h"
#include "platform/Clipboard.h"

namespace app {
namespace {

SDL_Event KeyDown(SDL_Keycode key, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

// The matchmaking screen on its friend tab's join panel, the code field focused.
class PasteIntoTheJoinCode : public ::testing::Test {
 protected:
  void SetUp() override {
    world.System<engine::Prefs>();
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    online::MatchmakingUI& ui = online::MatchmakingUI::Build(world, canvas.transform());
    engine::GameObject& entry = world.CreateUIObject("Entry", &canvas.transform());
    entry.AddComponent<engine::Button>();
    online::OnlineMenusScene::Build(world, ui, entry);
    ui.gameObject().SetActive(true);
    Step();
    ASSERT_TRUE(ui_().Click("Canvas/MatchmakingUI/FriendTab"));
    Step(10);
    ASSERT_TRUE(ui_().Click("Canvas/MatchmakingUI/WithFriendMenu/MainMenu/JoinRelay"));
    Step();
    engine::Transform* found =
        canvas.transform().Find("MatchmakingUI/WithFriendMenu/JoinRelayPanel/LobbyIdInput");
    ASSERT_NE(found, nullptr);
    field = found->GetComponent<engine::InputField>();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(ui_().Click(found->gameObject()));
    ASSERT_TRUE(field->isFocused());
  }
  void TearDown() override { platform::Clipboard::SetReadHook({}); }
  engine::UiSystem& ui_() { return engine::UiSystem::Of(world); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
  }

  engine::World world;
  engine::World::Scope scope{world};
  engine::Input& input = world.System<engine::Input>();
  InputBridge bridge;
  engine::InputField* field = nullptr;
};

TEST_F(PasteIntoTheJoinCode, CtrlVPastesTheCodeOutOfWhatWasCopied) {
  const struct {
    const char* copied;
    Uint16 mod;
    const char* field;
  } cases[] = {
      {"xu8-5eq", KMOD_LCTRL, "XU85EQ"},
      // The first six it can hold: no O, I or L in the alphabet.
      {"Join me! Code: ABC234", KMOD_RCTRL, "JNMECD"},
      {"abc234", KMOD_LCTRL | KMOD_LSHIFT, "ABC234"},
      {"abc234", KMOD_NONE, ""},  // V alone is a key, not a paste
      {"", KMOD_LCTRL, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copied);
    field->SetText("");
    platform::Clipboard::SetText(c.copied);
    EXPECT_TRUE(bridge.Handle(KeyDown(SDLK_v, c.mod), input));
    Step();
    EXPECT_EQ(field->text(), c.field);
  }
}

// In the window the clipboard reads the desktop's, so a code another game copied is pasted.
TEST_F(PasteIntoTheJoinCode, ACodeCopiedByAnotherGameIsPasted) {
  platform::Clipboard::SetText("AAAAAA");
  platform::Clipboard::SetReadHook([] { return std::string("qw3-rt7"); });
  bridge.Handle(KeyDown(SDLK_v, KMOD_LCTRL), input);
  Step();
  EXPECT_EQ(field->text(), "QW3RT7");
}

}  // namespace
}  // namespace app
