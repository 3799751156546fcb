#include "progression/MetaWorldMgr.h"

#include "engine/scene/GameObject.h"

namespace progression {

void MetaWorldMgr::Show() {
  if (worldMap) worldMap->SetActive(true);
}

void MetaWorldMgr::Hide() {
  if (worldMap) worldMap->SetActive(false);
}

}  // namespace progression
