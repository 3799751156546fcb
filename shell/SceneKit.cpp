#include "shell/SceneKit.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/localisation/Translator.h"

namespace shell {
namespace {

engine::GameObject& UiObject(engine::World& world, std::string name, engine::Transform& parent,
                             engine::Vector2 size, engine::Vector2 position = {}) {
  engine::GameObject& object = world.CreateUIObject(std::move(name), &parent);
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

}  // namespace

engine::GameObject& SceneKit::Hidden(engine::GameObject& object) {
  object.SetActive(false);
  return object;
}

engine::RectTransform& SceneKit::Rect(engine::GameObject& object) {
  return static_cast<engine::RectTransform&>(object.transform());
}

engine::GameObject& SceneKit::Panel(engine::World& world, std::string name, engine::Transform& parent,
                                    engine::Vector2 size) {
  return UiObject(world, std::move(name), parent, size);
}

engine::Image& SceneKit::Picture(engine::World& world, std::string name, engine::Transform& parent,
                                 engine::Vector2 size) {
  return UiObject(world, std::move(name), parent, size).AddComponent<engine::Image>();
}

engine::Label& SceneKit::Text(engine::World& world, std::string name, engine::Transform& parent,
                              std::string text, engine::Vector2 position) {
  auto& label = UiObject(world, std::move(name), parent, {600, 100}, position).AddComponent<engine::Label>();
  label.SetText(std::move(text));
  label.shrinkToFit = true;
  return label;
}

engine::Label& SceneKit::TranslatedText(engine::World& world, std::string name, engine::Transform& parent,
                                        std::string key, engine::Vector2 position) {
  // Until its first frame the label shows the key; the translator fills it before it is drawn.
  engine::Label& label = Text(world, std::move(name), parent, key, position);
  auto& translator = label.gameObject().AddComponent<Translator>();
  translator.key = std::move(key);
  translator._onEnable = true;
  return label;
}

namespace {

engine::Button& ButtonWith(engine::World& world, std::string name, engine::Transform& parent,
                           std::string text, bool translated, engine::Vector2 position,
                           engine::Vector2 size) {
  engine::GameObject& object = UiObject(world, std::move(name), parent, size, position);
  object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<engine::Button>();
  if (text.empty()) return button;
  engine::Label& label = translated
                             ? SceneKit::TranslatedText(world, "Label", object.transform(), std::move(text))
                             : SceneKit::Text(world, "Label", object.transform(), std::move(text));
  static_cast<engine::RectTransform&>(label.transform())
      .SetSizeDelta({std::max(10.0f, size.x - 40.0f), std::max(10.0f, size.y - 16.0f)});
  return button;
}

}  // namespace

engine::Button& SceneKit::Button(engine::World& world, std::string name, engine::Transform& parent,
                                 std::string text, engine::Vector2 position, engine::Vector2 size) {
  return ButtonWith(world, std::move(name), parent, std::move(text), false, position, size);
}

engine::Button& SceneKit::TranslatedButton(engine::World& world, std::string name, engine::Transform& parent,
                                           std::string key, engine::Vector2 position, engine::Vector2 size) {
  return ButtonWith(world, std::move(name), parent, std::move(key), true, position, size);
}

}  // namespace shell
