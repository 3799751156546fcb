#include "board/build/NodeTemplate.h"

#include "board/build/BoardMeshes.h"
#include "board/build/SceneParts.h"
#include "board/lattice/BoardLayers.h"
#include "engine/render/Primitives.h"

namespace board {

Node& NodeTemplate::Build(engine::World& world, engine::Transform& parent, const BoardLook& look) {
  engine::GameObject& root = SceneParts::TemplateRoot(world, "Node", &parent);
  root.SetLayer(BoardLayers::Node);
  root.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  Node& node = root.AddComponent<Node>();
  auto& touch = root.AddComponent<engine::CapsuleCollider>();
  touch.SetRadius(Node::TouchRadius);
  touch.SetHeight(2.0f);
  touch.SetDirection(2);  // the root's z stands upright
  node.capsuleCollider = &touch;
  node.defaultMat = look.node;
  node.selectedMat = look.nodeSelected;
  node.secondUserSelectedMat = look.nodeSecondSelected;
  node.nodeNewMat = look.nodePost;

  // Undo the root's turn so the looks are built in the table's axes.
  engine::GameObject& upright = SceneParts::Child(world, "Upright", root.transform());
  upright.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  engine::Transform& u = upright.transform();
  node.meshRenderer =
      &SceneParts::Mesh(world, "Cap", u, engine::Primitives::CreateMesh(engine::PrimitiveType::Sphere),
                        look.node, {}, engine::Vector3::one() * 0.55f);
  engine::GameObject& oldVisual = SceneParts::Child(world, "OldVisual", u);
  SceneParts::Mesh(world, "Ring", oldVisual.transform(), BoardMeshes::Disc(0.4f, 0.05f), look.nodePost,
                   {0.0f, -0.18f, 0.0f});
  engine::GameObject& newVisual = SceneParts::Child(world, "NewVisual", u);
  node.newRenderer = &SceneParts::Mesh(world, "Post", newVisual.transform(), BoardMeshes::Disc(0.1f, 0.9f),
                                       look.nodePost, {0.0f, -0.45f, 0.0f});
  node.oldVisual = &oldVisual;
  node.newVisual = &newVisual;
  return node;
}

}  // namespace board
