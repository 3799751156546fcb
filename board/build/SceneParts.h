#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace board {

// Small builders shared by the board's template functions.
struct SceneParts {
  // A template root: switched off before anything is added, so nothing on it
  // wakes until a copy is made.
  static engine::GameObject& TemplateRoot(engine::World& world, std::string name, engine::Transform* parent);
  static engine::GameObject& Child(engine::World& world, std::string name, engine::Transform& parent,
                                   engine::Vector3 localPosition = {}, bool active = true);
  // A mesh with its renderer and material on a child object.
  static engine::MeshRenderer& Mesh(engine::World& world, std::string name, engine::Transform& parent,
                                    std::shared_ptr<engine::Mesh> mesh,
                                    std::shared_ptr<engine::Material> material,
                                    engine::Vector3 localPosition = {},
                                    engine::Vector3 localScale = engine::Vector3::one(),
                                    engine::Vector3 localEuler = {});
};

}  // namespace board
