#include "progression/MetaWorldMgr.h"

#include "engine/GameObject.h"

namespace progression {

void MetaWorldMgr::Show() {
  if (worldMap) worldMap->SetActive(true);
}

void MetaWorldMgr::Hide() {
  if (worldMap) worldMap->SetActive(false);
}

}  // namespace progression
