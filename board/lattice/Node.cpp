/*
 * Controls a node's look and touch size. Initialize picks the old or new visual from the scene
 * flag, selection swaps the material on meshRenderer, and ResetForPool restores the default
 * material, touch radius and index.
 */
#include "board/lattice/Node.h"

#include "board/lattice/SceneRootFlags.h"
#include "engine/scene/CloneMap.h"

namespace board {

void Node::Initialize(HexCoord coordinate) {
  HexCoordinate = coordinate;
  SetMaterial(defaultMat);
  // Read on each Initialize, so a reused node follows the current style.
  const bool newStyle = SceneRootFlags::IsNewVisualEnabled();
  if (oldVisual) oldVisual->SetActive(!newStyle);
  if (newVisual) newVisual->SetActive(newStyle);
}

void Node::Select(User) {
  if (meshRenderer) SetMaterial(selectedMat);
}

void Node::Deselect() { SetMaterial(defaultMat); }

void Node::IncreaseCollider(bool increase) {
  if (capsuleCollider) capsuleCollider->SetRadius(increase ? WideTouchRadius : TouchRadius);
}

void Node::ResetForPool() {
  SetMaterial(defaultMat);
  IncreaseCollider(false);
  // HexCoordinate keeps its old value until the next Initialize.
  index_ = -1;
}

void Node::SetMaterial(const std::shared_ptr<engine::Material>& material) {
  if (meshRenderer && meshRenderer->sharedMaterial() != material) meshRenderer->SetSharedMaterial(material);
}

void Node::RemapReferences(const engine::CloneMap& map) {
  map.Remap(meshRenderer);
  map.Remap(newRenderer);
  map.Remap(capsuleCollider);
  map.Remap(oldVisual);
  map.Remap(newVisual);
}

}  // namespace board
