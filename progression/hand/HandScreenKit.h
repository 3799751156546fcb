#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Material;
class RectTransform;
}  // namespace engine

namespace progression {

// Small builders the hand screen's layouts share.
struct HandScreenKit {
  static engine::RectTransform& Rect(engine::GameObject& object);
  // Fills its parent.
  static void Stretch(engine::GameObject& object);
  // Pinned to one anchor of its parent, at `position` from it.
  static void Anchor(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 position);
  // A plain material of one colour.
  static std::shared_ptr<engine::Material> Colour(const std::string& name, engine::Color color);
};

}  // namespace progression
