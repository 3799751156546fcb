#include "match/GameMgr.h"

#include "progression/NewItemsFillerBarMgr.h"

namespace match {

void GameMgr::RemapReferences(const engine::CloneMap& map) { map.Remap(NewItemsFillerBarMgr); }

void GameMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

}  // namespace match
