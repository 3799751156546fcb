#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace match {
class PlayerRightHand;
}

namespace progression {

class HandItemPlaceholder;
class HandRing;
class RingPlaceholder;

// One hand of the hand screen: the finger spots, each named after the bone of the
// match hand a ring on it follows in a match, and the spare spots beside it (the
// gold spare spots, which granted rings go to, are spare spots too).
class HandCustomizationModel : public engine::Component {
 public:
  // The skin; every part of the hand shares its material.
  engine::Ref<engine::MeshRenderer> MeshModel;
  std::vector<engine::Ref<RingPlaceholder>> ringPlaceholders;
  std::vector<engine::Ref<RingPlaceholder>> spareRingPlaceholders;
  std::vector<engine::Ref<RingPlaceholder>> goldSpareRingPlaceholders;

  // Every spot loads its saved ring; the all-spots list is built (finger spots, then
  // spare spots) and every spot hidden.
  void Init();
  void ReInit() {}
  void HidePlaceholders();
  // Finger spots, then spare spots: the order every scan walks.
  const std::vector<engine::Ref<HandItemPlaceholder>>& GetAllPlaceholders() const {
    return _cachedAllPlaceholders;
  }
  void SetMaterial(const std::shared_ptr<engine::Material>& material);
  std::shared_ptr<engine::Material> GetCurrentMaterial() const;
  // "_Skin" takes the colour, "_Nails" the colour moved 0.2 toward white.
  void SetColorAvatarsV2(engine::Color color);
  // Offers every spot that can take the ring; a gold-mode spot only in gold mode.
  void ShowRingsPlaceholders(const HandRing& handRing);
  // Whether a gold-mode spot may take rings now.
  static bool AcceptsRings(const RingPlaceholder& spot);
  bool IsLandActive() const;
  // The gold spare spots without a ring, in order.
  std::vector<RingPlaceholder*> GetGoldRingPlaceholders() const;
  // Copies of the finger spots' rings onto the match hand's bones of the same names.
  void DecorateWithSelected(match::PlayerRightHand& hand) const;
  // Rings drawn from the level onto an opponent's hand; the shared generator's
  // state is left as it was found.
  void DecorateByLevel(match::PlayerRightHand& hand, int level) const;

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  std::vector<engine::Ref<HandItemPlaceholder>> _cachedAllPlaceholders;
};

}  // namespace progression
