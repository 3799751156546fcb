#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class RectTransform;
}  // namespace engine

namespace progression {

class GiftBox;

// How to pay for a box: the full price, or three quarters after a rewarded
// video. Each showing starts with fresh listeners.
class SelectBuyTypeMenu : public engine::Component {
 public:
  // A handle: a screen that never woke up is destroyed without telling.
  static inline engine::Ref<SelectBuyTypeMenu> Agent;

  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Label> buyPriceText;
  engine::Ref<engine::Button> buyWithDiscountButton;
  engine::Ref<engine::Label> buyWithDiscountPriceText;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::RectTransform> panelRoot;

  void Init();
  void Show(const GiftBox& giftBox, std::function<void(std::int64_t)> onBuy);
  void Hide();
  bool IsOpen() const;

  void OnDestroy() override;
};

}  // namespace progression
