#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/GiftBoxSettings.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace progression {

// One box of the buy menu. Each time it shows it refreshes its price and
// whether the player may open its payment menu.
class GiftBox : public engine::Component {
 public:
  engine::Ref<engine::Button> buyBoxBtn;
  engine::Ref<engine::Label> priceText;
  std::int64_t BoxPrice = 0;
  progression::BoxConfig BoxConfig;

  void Init();
  void Refresh();
  // The tutorial box opens at once and free; any other asks how to pay.
  void OpenBuyMenu();
  // What a payment does: charge, report, open.
  void Pay(std::int64_t price);

  void OnEnable() override;
};

}  // namespace progression
