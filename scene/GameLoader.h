#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
class Image;
class Transform;
class World;
}  // namespace engine

namespace shell {
class GameSystem;
}  // namespace shell

namespace scene {

// The boot object: keeps the loading screen up until the publisher SDK has
// initialised, copies the remote switches into the scene root, fills the
// loading bar and then switches the scene root on.
class GameLoader : public engine::Component {
 public:
  engine::Ref<shell::GameSystem> TargetGameSystem;  // must be off when the scene loads
  engine::Ref<engine::GameObject> LoadingScreen;    // must be on when the scene loads
  bool allowLoad = false;
  engine::Ref<engine::Image> fill;

  static constexpr float LoadingBarSeconds = 2.0f;
  static constexpr float HideLoadingDelay = 0.5f;

  // The loading screen under `canvas` (title and an empty bar), wired here.
  void BuildLoadingScreen(engine::World& world, engine::Transform& canvas);

  void Awake() override;

 private:
  void OnInitFinished(const std::string& countryCode);
  void LoadGame();
  void ShowLoadingAnimation();
  engine::Routine LoadAsyncScene();
  static void AddQuickActions();
};

}  // namespace scene
