#include "match/MatchPlaceholderScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/style/UiStyle.h"

namespace match {

engine::Ref<engine::GameObject> MatchPlaceholderScreen::Build(const std::string& title,
                                                              const std::string& subtitle) {
  engine::World& world = *engine::World::Current();
  engine::GameObject* canvas = world.Find("Canvas");
  if (!canvas) return {};
  engine::GameObject& screen = shell::SceneKit::Panel(world, "MatchScreen", canvas->transform());
  shell::SceneKit::Text(world, "Title", screen.transform(), title, {0, 600});
  if (!subtitle.empty()) shell::SceneKit::Text(world, "Subtitle", screen.transform(), subtitle, {0, 450});
  engine::Button& finish =
      shell::Styled(shell::SceneKit::Button(world, "FinishButton", screen.transform(), "FINISH", {0, -900}),
                    shell::UiStyle::Proceed);
  finish.onClick.AddListener([] {
    if (shell::GameSystem::Agent) shell::GameSystem::Agent->FinishGame();
  });
  return &screen;
}

}  // namespace match
