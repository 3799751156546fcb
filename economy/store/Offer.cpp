/*
 * Runs one offer panel: it slides in, sells its bundle through PurchaseService and slides out
 * again. Init must come before Show, because it finds the rect to animate and wires the buttons. A
 * true verdict leads to CompletePurchase and then Close, while a false one leaves the panel open.
 * Close runs the action handed to Show only when the slide-out has ended.
 */
#include "economy/store/Offer.h"

#include "economy/rules/PriceHelper.h"
#include "economy/store/PurchaseService.h"
#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Culture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/wallet/ResourcesMgr.h"

namespace economy {

void Offer::RemapReferences(const engine::CloneMap& map) {
  map.Remap(purchaseBtn);
  map.Remap(priceText);
  map.Remap(priceBeforeDiscountText);
  map.Remap(closeBtn);
  map.Remap(thisRect);
}

void Offer::Init() {
  thisRect = dynamic_cast<engine::RectTransform*>(&transform());
  const engine::Ref<Offer> self(this);
  if (purchaseBtn) {
    // Dropping this panel's earlier listeners makes Init repeatable; otherwise one press would
    // start two purchases.
    purchaseBtn->onClick.RemoveListeners(this);
    purchaseBtn->onClick.AddListener(
        [self] {
          if (!self || !PurchaseService::Instance) return;
          PurchaseService::Instance->PurchaseIAP(
              [self](bool purchased) {
                // The panel may be destroyed while the store is deciding, so the Ref is tested
                // again here.
                if (!purchased || !self) return;
                // The bundle is credited before Close, so the close action runs with the wallet
                // already updated.
                self->CompletePurchase();
                self->Close();
              },
              self->OfferId);
        },
        this);
  }
  if (closeBtn) {
    closeBtn->onClick.RemoveListeners(this);
    closeBtn->onClick.AddListener(
        [self] {
          if (self) self->Close();
        },
        this);
  }
}

void Offer::Show(std::function<void()> onClose) {
  onCloseAction = std::move(onClose);
  if (priceText) priceText->SetText(shell::QuenlooTavelle::GetLocalizedProductPrice(OfferId));
  // The earlier price is derived from the text just set, so this must follow that line. It reuses
  // the parsed currency symbol to match the real price.
  if (priceBeforeDiscountText && priceText) {
    const auto price = PriceHelper::ParsePriceString(priceText->text());
    priceBeforeDiscountText->SetText(PriceHelper::GetFakePrice(
        price.amount, DiscountPercent, price.currencySymbol, engine::Culture::Current().DecimalSeparator()));
  }
  gameObject().SetActive(true);
  if (thisRect) {
    // Stops a slide-out that is still running, which would pull the panel down again and hide it
    // at its end.
    engine::Tweens::Kill(thisRect.Get());
    // Keeps x and starts at y -3000; the tween then brings y to 0 within 0.5 seconds.
    thisRect->SetAnchoredPosition({thisRect->anchoredPosition().x, HiddenY});
    engine::DoAnchorPosY(*thisRect, 0, SlideSeconds).SetEase(engine::Ease::OutBack);
  }
  if (closeBtn) {
    engine::Transform& close = closeBtn->transform();
    engine::Tweens::Kill(&close);
    close.SetLocalScale({0, 0, 0});
    // After the 2 second delay the button grows for 0.3 seconds, so it has full size about 2.3
    // seconds after Show.
    engine::DoScale(close, 1, 0.3f).SetDelay(CloseDelaySeconds);
  }
}

void Offer::Close() {
  const engine::Ref<Offer> self(this);
  auto finish = [self] {
    if (!self) return;
    // Called through a local copy, so the action stays alive even if it replaces onCloseAction
    // while running.
    if (auto action = self->onCloseAction) action();
    self->gameObject().SetActive(false);
  };
  // With no rect there is nothing to slide, so the panel closes at once.
  if (!thisRect) {
    finish();
    return;
  }
  engine::Tweens::Kill(thisRect.Get());
  engine::DoAnchorPosY(*thisRect, HiddenY, SlideSeconds).SetEase(engine::Ease::OutBack).OnComplete(finish);
}

void Offer::CompletePurchase() {
  shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get();
  if (!wallet) return;
  using shell::ResourcesMgr;
  using shell::ResourceType;
  // The offer is paid for: a part the wallet refuses is named in the log, and the rest is still granted.
  const auto give = [&](ResourceType type, int amount, const std::string& id) {
    // A refusal is only logged and not passed on, so the calls below run whatever happened to the
    // ones before.
    if (base::Status added = wallet->Add(type, amount, id); !added)
      engine::Log::Error(
          "Paid " + std::to_string(amount) + " " +
              (std::string(id).empty() ? std::string(shell::ToString(type)) : std::string(id)) + " of " +
              OfferId + " not granted: " + added.error().message,
          "Offer");
  };
  give(ResourceType::Coins, CoinsCount, {});
  give(ResourceType::Booster, ExtraMoveCount, ResourcesMgr::MoveBoosterId);
  give(ResourceType::Booster, BlockCount, ResourcesMgr::BlockBoosterId);
  give(ResourceType::Booster, HintCount, ResourcesMgr::HintBoosterId);
  give(ResourceType::Booster, ShuffleCount, ResourcesMgr::ShuffleBoosterId);
}

}  // namespace economy
