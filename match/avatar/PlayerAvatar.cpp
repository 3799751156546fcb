#include "match/avatar/PlayerAvatar.h"

#include "engine/scene/CloneMap.h"

namespace match {

void PlayerAvatar::InitMainPlayer() {}

void PlayerAvatar::InitBotPlayer() { CharacterId = 0; }

void PlayerAvatar::RemapReferences(const engine::CloneMap& map) {
  map.Remap(PlayerRightHand);
  map.Remap(body);
  map.Remap(head);
}

}  // namespace match
