/*
 * Shows a piece, notes where it stands and colours it for a seat, with a material lookup that
 * derived pieces share.
 */
#include "board/pieces/Chess.h"

#include "board/lattice/SceneRootFlags.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"

namespace board {

void Chess::Awake() {
  if (shadow) shadow->SetActive(SceneRootFlags::IsNewVisualEnabled());
}

void Chess::SetOwner(int playerID) {
  // Place the piece before calling this, as its current local position becomes the recorded one.
  initialPosition_ = transform().localPosition();
  gameObject().SetActive(true);
  meshRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  const auto* material = MaterialFor(playerID);
  if (meshRenderer && material) meshRenderer->SetSharedMaterial(*material);
}

void Chess::SetRing(bool active) {
  if (ring) ring->SetActive(active);
}

// Null for an index outside materials, such as -1, or 2 when there are two. The pointer leads into
// the vector, so do not keep it across changes to materials.
const std::shared_ptr<engine::Material>* Chess::MaterialFor(int playerID) const {
  if (playerID < 0 || static_cast<std::size_t>(playerID) >= materials.size()) return nullptr;
  return &materials[static_cast<std::size_t>(playerID)];
}

void Chess::RemapReferences(const engine::CloneMap& map) {
  map.Remap(meshRenderer);
  map.Remap(ring);
  map.Remap(shadow);
}

}  // namespace board
