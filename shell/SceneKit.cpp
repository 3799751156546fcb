#include "shell/SceneKit.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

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
  return label;
}

engine::Button& SceneKit::Button(engine::World& world, std::string name, engine::Transform& parent,
                                 std::string text, engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject& object = UiObject(world, std::move(name), parent, size, position);
  object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<engine::Button>();
  if (!text.empty()) Text(world, "Label", object.transform(), std::move(text));
  return button;
}

}  // namespace shell
