#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace shell {

// Small builders shared by the functions that lay out the game's screens.
struct SceneKit {
  // Switches the object off and hands it back, for templates and screens
  // that wait to be shown.
  static engine::GameObject& Hidden(engine::GameObject& object);
  // The rectangle of a UI object (every object these builders make has one).
  static engine::RectTransform& Rect(engine::GameObject& object);
  static engine::GameObject& Panel(engine::World& world, std::string name, engine::Transform& parent,
                                   engine::Vector2 size = {1242, 2688});
  static engine::Image& Picture(engine::World& world, std::string name, engine::Transform& parent,
                                engine::Vector2 size);
  // Labels shrink to fit their rectangle rather than leave it.
  static engine::Label& Text(engine::World& world, std::string name, engine::Transform& parent,
                             std::string text, engine::Vector2 position = {});
  // A label whose text is the translation of `key` from the sheet, translated again on every
  // change of language and whenever it is shown.
  static engine::Label& TranslatedText(engine::World& world, std::string name, engine::Transform& parent,
                                       std::string key, engine::Vector2 position = {});
  // A button with its caption (if any) in a label the button's size, a little inset.
  static engine::Button& Button(engine::World& world, std::string name, engine::Transform& parent,
                                std::string text, engine::Vector2 position = {},
                                engine::Vector2 size = {400, 140});
  static engine::Button& TranslatedButton(engine::World& world, std::string name, engine::Transform& parent,
                                          std::string key, engine::Vector2 position = {},
                                          engine::Vector2 size = {400, 140});
};

}  // namespace shell
