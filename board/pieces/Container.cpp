/*
 * Picks the tray's material once, on waking, and points its slot, piece and renderer references
 * into the copy when the tray is cloned.
 */
#include "board/pieces/Container.h"

#include "board/lattice/SceneRootFlags.h"
#include "engine/scene/CloneMap.h"

namespace board {

void Container::Awake() {
  if (meshRenderer)
    meshRenderer->SetSharedMaterial(SceneRootFlags::IsNewVisualEnabled() ? newMaterial : oldMaterial);
}

void Container::RemapReferences(const engine::CloneMap& map) {
  for (auto& pivot : pivots) map.Remap(pivot);
  for (auto& piece : centers) map.Remap(piece);
  map.Remap(meshRenderer);
}

}  // namespace board
