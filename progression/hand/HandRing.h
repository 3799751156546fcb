#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "progression/hand/HandItem.h"
#include "progression/rules/RingLevels.h"

namespace engine {
class World;
}

namespace progression {

// A ring: its band takes the material of its metal, and the one gem object of its
// gem level is shown. Its hole runs along its local z (along the finger it sits on),
// the gem on top.
class HandRing : public HandItem {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  // One per metal level, 0 to 6.
  std::vector<std::shared_ptr<engine::Material>> metalsMaterials;
  // One per gem level, 0 to 8.
  std::vector<engine::Ref<engine::GameObject>> gems;
  int MetalLevel = 0;
  int GemLevel = 0;

  // A gem's colour (the first gem's outside 0..8), for pictures of rings on the overlay.
  static engine::Color GemColor(int gemLevel);
  // The template of the ring pool, switched off, under `parent`.
  static HandRing& BuildTemplate(engine::World& world, engine::Transform& parent);

  // Stops following and shows the levels.
  void Init(int metalLevel, int gemLevel);
  // Shows the levels, following as before.
  void UpdateLevels(int metalLevel, int gemLevel);
  Ring GetRing() const { return {MetalLevel, GemLevel}; }

  // With coins: pays (metal + 1) x (gem + 1) coins with their fly and label, counts
  // the ring, records the grant and the ring achievements. Always: the name popup.
  void GenMessage(bool needToAddCoins) override;
  HandCustomizationPlacementContentType ContentType() const override {
    return HandCustomizationPlacementContentType::Ring;
  }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void PayCoins() const;
};

}  // namespace progression
