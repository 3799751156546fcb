#include "online/StatsVisual.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace online {

void StatsVisual::Apply(const RatingTransition& transition) { SetInstant(transition.To); }

void StatsVisual::SetInstant(const RatingState& state) {
  _shown = state;
  if (ratingText) ratingText->SetText(state.FullName());
  if (progressImg) progressImg->SetFillAmount(state.Fill);
}

void StatsVisual::RemapReferences(const engine::CloneMap& map) {
  map.Remap(progressImg);
  map.Remap(ratingText);
}

}  // namespace online
