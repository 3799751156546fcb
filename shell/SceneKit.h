#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Transform;
class World;
}  // namespace engine

namespace shell {

// Small builders shared by the functions that lay out the game's screens.
struct SceneKit {
  // Switches the object off and hands it back, for templates and screens
  // that wait to be shown.
  static engine::GameObject& Hidden(engine::GameObject& object);
  static engine::GameObject& Panel(engine::World& world, std::string name, engine::Transform& parent,
                                   engine::Vector2 size = {1242, 2688});
  static engine::Image& Picture(engine::World& world, std::string name, engine::Transform& parent,
                                engine::Vector2 size);
  static engine::Label& Text(engine::World& world, std::string name, engine::Transform& parent,
                             std::string text, engine::Vector2 position = {});
  static engine::Button& Button(engine::World& world, std::string name, engine::Transform& parent,
                                std::string text, engine::Vector2 position = {},
                                engine::Vector2 size = {400, 140});
};

}  // namespace shell
