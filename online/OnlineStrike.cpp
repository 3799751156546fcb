#include "online/OnlineStrike.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace online {

void OnlineStrike::UpdateStreak(int streak) {
  gameObject().SetActive(streak > 0);
  if (streak <= 0) return;
  if (strikeText) strikeText->SetText("x" + std::to_string(streak));
  if (strikeImage && !strikeSprites.empty()) {
    const auto last = static_cast<int>(strikeSprites.size()) - 1;
    strikeImage->SetSprite(strikeSprites[static_cast<std::size_t>(std::min(streak - 1, last))]);
  }
}

void OnlineStrike::RemapReferences(const engine::CloneMap& map) {
  map.Remap(strikeText);
  map.Remap(strikeImage);
}

}  // namespace online
