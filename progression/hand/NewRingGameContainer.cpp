#include "progression/hand/NewRingGameContainer.h"

#include <string>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/rules/CollectibleRings.h"

namespace progression {

void NewRingGameContainer::Init() {
  const int n = HandCustomizationMgr::GetCollectibleRingCollectedCnt(ringId);
  const int target = CollectibleRings::ToCollect(ringId);
  const bool complete = n >= target;
  if (completeOutput) {
    completeOutput->SetText(std::to_string(n) + "/" + std::to_string(target));
    completeOutput->gameObject().SetActive(!complete);
  }
  if (completeText) completeText->SetActive(complete);
  if (toComleteText) toComleteText->SetActive(!complete);
}

void NewRingGameContainer::RemapReferences(const engine::CloneMap& map) {
  map.Remap(completeOutput);
  map.Remap(completeText);
  map.Remap(toComleteText);
}

}  // namespace progression
