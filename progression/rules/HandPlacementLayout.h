#pragma once

#include <optional>
#include <vector>

namespace progression {

// The stands laid out in front of the hand for the new-item parts a match
// completed: at most three, 1.7 apart and centred on x = 0, each with a
// BRONZE ring of the gem it shows. With four or more parts the gems shift up
// by one, and the third stand, whose gem would be above the limit of won
// rings, stays empty.
struct HandPlacementLayout {
  static constexpr int MaxPlacements = 3;
  static constexpr float Spacing = 1.7f;
  static constexpr float Height = 1.21f;
  // Five or more parts also unlock the next hand skin.
  static constexpr int PartsForSkin = 5;

  struct Stand {
    float x = 0.0f;
    std::optional<int> gem;  // none: the stand stays empty
  };

  // Nothing for no parts (or fewer).
  static std::vector<Stand> For(int parts);
  static bool UnlocksSkin(int parts) { return parts >= PartsForSkin; }
};

}  // namespace progression
