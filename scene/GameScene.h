#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace shell {
class DebugMenuPanel;
}  // namespace shell

namespace scene {

class GameLoader;
class GameSystemRoot;

// The objects of the game's one scene, as the boot finds them.
struct GameScene {
  engine::Ref<GameLoader> loader;
  engine::Ref<GameSystemRoot> root;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<shell::DebugMenuPanel> debugMenu;
};

// Builds the whole game scene: the boot object with its loading screen, and
// the scene root (switched off) with every manager and screen under it.
GameScene BuildGameScene(engine::World& world);

}  // namespace scene
