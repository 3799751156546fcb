#include "progression/liveops/RaceRewardGroup.h"

#include <string>

#include "engine/scene/CloneMap.h"
#include "engine/ui/Label.h"

namespace progression::Tessivar {

void RaceRewardGroup::Fill(int amount) {
  if (rewardValue) rewardValue->SetText("+" + std::to_string(amount));
}

void RaceRewardGroup::RemapReferences(const engine::CloneMap& map) { map.Remap(rewardValue); }

}  // namespace progression::Tessivar
