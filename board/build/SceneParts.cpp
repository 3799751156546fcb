#include "board/build/SceneParts.h"

#include "engine/render/MeshFilter.h"

namespace board {

engine::GameObject& SceneParts::TemplateRoot(engine::World& world, std::string name,
                                             engine::Transform* parent) {
  engine::GameObject& root = world.CreateObject(std::move(name), parent);
  root.SetActive(false);
  return root;
}

engine::GameObject& SceneParts::Child(engine::World& world, std::string name, engine::Transform& parent,
                                      engine::Vector3 localPosition, bool active) {
  engine::GameObject& child = world.CreateObject(std::move(name), &parent);
  child.transform().SetLocalPosition(localPosition);
  if (!active) child.SetActive(false);
  return child;
}

engine::MeshRenderer& SceneParts::Mesh(engine::World& world, std::string name, engine::Transform& parent,
                                       std::shared_ptr<engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material,
                                       engine::Vector3 localPosition, engine::Vector3 localScale,
                                       engine::Vector3 localEuler) {
  engine::GameObject& object = Child(world, std::move(name), parent, localPosition);
  object.transform().SetLocalScale(localScale);
  object.transform().SetLocalEulerAngles(localEuler);
  object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::move(material));
  return renderer;
}

}  // namespace board
