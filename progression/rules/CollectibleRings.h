#pragma once

#include <optional>
#include <vector>

#include "progression/rules/RingLevels.h"

namespace progression {

// The collectible rings: GOLD rings whose pieces are counted one by one. Ring id r
// (3 to 8) is the GOLD ring with gem r; ring 3 needs 3 pieces, the others 6. Claim
// button j stands for ring id j + 3.
struct CollectibleRings {
  static constexpr int FirstId = 3;
  static constexpr int LastId = 8;
  static constexpr int Count = LastId - FirstId + 1;
  static constexpr int Metal = 2;  // GOLD

  static bool IsCollectible(int ringId) { return ringId >= FirstId && ringId <= LastId; }
  // Pieces a ring needs before it can be claimed.
  static int ToCollect(int ringId) { return ringId == FirstId ? 3 : 6; }
  static Ring RingOf(int ringId) { return {Metal, ringId}; }
  static int RingIdOfButton(int button) { return button + FirstId; }
  // A saved count as it counts: never below 0 nor above the pieces needed.
  static int Collected(int saved, int ringId);
  // The count after one more piece.
  static int AfterOnePiece(int saved, int ringId) { return Collected(Collected(saved, ringId) + 1, ringId); }
  static bool IsComplete(int saved, int ringId) { return Collected(saved, ringId) >= ToCollect(ringId); }
  // The claim button that slides in, given each button's ring count and whether its
  // ring already waits on a stand: the last complete one not waiting, if any.
  static std::optional<int> ButtonToSlideIn(const std::vector<int>& counts, const std::vector<bool>& waiting);
  // The stand of a claimed ring: left of the middle for ring 3, right for the others.
  static float ClaimStandX(int ringId) { return ringId == FirstId ? -0.85f : 0.85f; }
  static constexpr float ClaimStandY = 1.21f;
  static constexpr float ClaimStandZ = -1.5f;
};

}  // namespace progression
