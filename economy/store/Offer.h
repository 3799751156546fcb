#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class RectTransform;
}  // namespace engine

namespace economy {

enum class OfferType { Pregame = 0, OneTime = 2, Coin = 3 };

// One offer panel: a bundle of coins and boosters sold as one store product,
// its price beside the crossed-out price before the discount. It slides up
// from below; its close button grows in only after two seconds.
class Offer : public engine::Component {
 public:
  static constexpr float HiddenY = -3000;
  static constexpr float SlideSeconds = 0.5f;
  static constexpr float CloseDelaySeconds = 2;

  int CoinsCount = 0;
  int ExtraMoveCount = 0;
  int BlockCount = 0;
  int ShuffleCount = 0;
  int HintCount = 0;
  engine::Ref<engine::Button> purchaseBtn;
  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::Label> priceBeforeDiscountText;
  int DiscountPercent = 0;
  engine::Ref<engine::Button> closeBtn;
  std::string OfferId;

  void Init();
  void Show(std::function<void()> onClose);
  void Close();
  void CompletePurchase();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Ref<engine::RectTransform> thisRect;
  std::function<void()> onCloseAction;
};

}  // namespace economy
