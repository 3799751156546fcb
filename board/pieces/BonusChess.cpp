/*
 * Gives all mesh parts of a piece the seat's material and redirects the part references after
 * cloning.
 */
#include "board/pieces/BonusChess.h"

#include "engine/scene/CloneMap.h"

namespace board {

void BonusChess::SetOwner(int playerID) {
  const auto* material = MaterialFor(playerID);
  // A seat index without a material leaves the parts unchanged.
  if (!material) return;
  for (const auto& renderer : meshRenderers)
    if (renderer) renderer->SetSharedMaterial(*material);
}

void BonusChess::RemapReferences(const engine::CloneMap& map) {
  Chess::RemapReferences(map);
  for (auto& renderer : meshRenderers) map.Remap(renderer);
}

}  // namespace board
