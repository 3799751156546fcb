/*
 * Offers the ways to pay for a box and reports the chosen price through the caller's callback,
 * without charging anything itself. Show sets up prices, button states and listeners for one box;
 * a choice runs Hide first and the callback second. Hide strips every listener, which is what lets
 * the next Show simply add its own.
 */
#include "progression/cards/SelectBuyTypeMenu.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/ScoreMgr.h"
#include "progression/cards/GiftBox.h"
#include "progression/rules/BoxPrice.h"
#include "shell/sdk/QuenlooTavelle.h"

namespace progression {

void SelectBuyTypeMenu::Init() {
  // A second instance destroys its own object and leaves the registered one in charge.
  if (Agent && Agent.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Agent = this;
  gameObject().SetActive(false);
}

void SelectBuyTypeMenu::OnDestroy() {
  // A duplicate being destroyed must not clear the handle of the menu that stays.
  if (Agent.Get() == this) Agent = {};
}

void SelectBuyTypeMenu::Show(const GiftBox& giftBox, std::function<void(std::int64_t)> onBuy) {
  gameObject().SetActive(true);
  if (panelRoot) {
    engine::Tweens::Kill(panelRoot.Get());
    panelRoot->SetLocalScale(engine::Vector3::zero());
    // The tween is tagged with the panel so that the Kill above finds it when the menu is shown
    // again.
    engine::DoScale(*panelRoot, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(panelRoot.Get());
  }
  // Copied out, so the listeners carry the price and need no reference to the box.
  const std::int64_t price = giftBox.BoxPrice;
  const std::int64_t discount = BoxPrice::DiscountPrice(price);
  const std::int64_t freeCash = match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetFreeCash() : 0;
  if (buyPriceText) buyPriceText->SetText("$" + std::to_string(price));
  if (buyWithDiscountPriceText) buyWithDiscountPriceText->SetText("$" + std::to_string(discount));
  const engine::Ref<SelectBuyTypeMenu> self(this);
  // Shared, because the full-price listener and the video listener both need the same callback.
  auto paid = std::make_shared<std::function<void(std::int64_t)>>(std::move(onBuy));
  if (buyButton) {
    // Judged from the cash at the moment of showing; GiftBox checks again when it charges.
    buyButton->SetInteractable(BoxPrice::CanPay(price, freeCash));
    buyButton->onClick.AddListener([self, paid, price] {
      if (self) self->Hide();
      if (*paid) (*paid)(price);
    });
  }
  if (buyWithDiscountButton) {
    const bool video = shell::QuenlooTavelle::IsRewardedVideoAvailable(false);
    // Without a video ready the discount button is hidden, and no listener is added to it.
    buyWithDiscountButton->gameObject().SetActive(video);
    buyWithDiscountButton->SetInteractable(BoxPrice::CanPay(discount, freeCash));
    if (video) {
      const std::string tag = BoxTypeName(giftBox.BoxConfig.boxType);
      shell::QuenlooTavelle::OnRewardedVideoButtonShown(tag);
      buyWithDiscountButton->onClick.AddListener([self, paid, discount, tag] {
        shell::QuenlooTavelle::ShowRewardedVideo(
            [self, paid, discount](bool watched) {
              // An unfinished video changes nothing: the menu stays open and the player can still
              // pick either way to pay.
              if (!watched || !self) return;
              self->Hide();
              if (*paid) (*paid)(discount);
            },
            tag);
      });
    }
  }
  if (closeButton) {
    closeButton->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  }
}

void SelectBuyTypeMenu::Hide() {
  for (auto* button : {buyButton.Get(), buyWithDiscountButton.Get(), closeButton.Get()}) {
    if (button) button->onClick.RemoveAllListeners();
  }
  gameObject().SetActive(false);
}

bool SelectBuyTypeMenu::IsOpen() const { return gameObject().activeSelf(); }

}  // namespace progression
