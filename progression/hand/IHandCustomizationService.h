#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace match {
class PlayerRightHand;
}

namespace progression {

// What the seats of a match take from the hand customisation: the player's seat
// the chosen skin and the rings of the hand's finger spots, an opponent's seat a
// skin and rings chosen from the player's level.
class IHandCustomizationService {
 public:
  virtual ~IHandCustomizationService() = default;
  virtual std::shared_ptr<engine::Material> GetHandsMatetial() = 0;
  virtual engine::Color GetHandsColor() = 0;
  virtual std::shared_ptr<engine::Material> GetHandMaterialOnLevel(int level) = 0;
  virtual engine::Color GetHandsColorOnLevel(int level) = 0;
  virtual void DecorateWithSelected(match::PlayerRightHand& hand) = 0;
  virtual void DecorateByLevel(match::PlayerRightHand& hand, int level) = 0;
};

}  // namespace progression
