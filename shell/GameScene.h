#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace shell {

class DebugMenuPanel;
class GameLoader;
class GameSystem;

// The objects of the game's one scene, as the boot finds them.
struct GameScene {
  engine::Ref<GameLoader> loader;
  engine::Ref<GameSystem> root;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<DebugMenuPanel> debugMenu;
};

// Builds the whole game scene: the boot object with its loading screen, and
// the scene root (switched off) with every manager and screen under it.
GameScene BuildGameScene(engine::World& world);

}  // namespace shell
