/*
 * Carries a purchase from the button press to the store's verdict and back to the caller.
 * PurchaseIAP shows the overlay and starts the Purchase routine, which waits for the store, queues
 * the callback by product id and calls the SDK. OnPurchaseComplete and OnPurchaseFailure take that
 * entry off the list through TakePending and answer it. A completion nobody waits for falls back
 * on the grants that WireButtons registers. Init must run first, as it registers this object with
 * the SDK.
 */
#include "economy/store/PurchaseService.h"

#include <algorithm>

#include "economy/store/IAPButton.h"
#include "economy/store/ShopProducts.h"
#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"

namespace economy {
namespace {

constexpr const char* Tag = "PurchaseService";

}  // namespace

void PurchaseService::Init() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  // Runs before the overlay is hidden below, so an overlay taken from the shop is hidden too.
  AdoptShop();
  _fade.Kill();
  if (placeholder) {
    placeholder->SetAlpha(0);
    placeholder->gameObject().SetActive(false);
  }
  _activePurchaseCallbacks.clear();
  _canHandleIAP = false;
  _isIAPInitialized = false;
  // The flags are reset before registering, so an answer given during registration is not
  // overwritten.
  shell::QuenlooTavelle::RegisterPurchaseDelegate(this);
  // Remembered so that OnDestroy of a duplicate, which left Init early, does not unregister a
  // delegate it never registered.
  _registered = true;
}

// Fills in only what is unset; an overlay or a button list assigned beforehand is kept.
void PurchaseService::AdoptShop() {
  if (placeholder && !IAPButtons.empty()) return;
  const ShopProducts* shop = world().FindObjectOfType<ShopProducts>(true);
  if (!shop) return;
  if (!placeholder) placeholder = shop->placeholder;
  if (IAPButtons.empty()) IAPButtons = shop->buttons;
}

void PurchaseService::OnDestroy() {
  if (_registered) shell::QuenlooTavelle::UnregisterPurchaseDelegate(this);
  if (Instance == this) Instance = nullptr;
}

void PurchaseService::RemapReferences(const engine::CloneMap& map) {
  map.Remap(placeholder);
  for (auto& button : IAPButtons) map.Remap(button);
}

bool PurchaseService::WasGranted(const std::string& transactionId) {
  return shell::Prefs().GetInt(GrantedTransactionPrefix + transactionId, 0) == 1;
}

bool PurchaseService::IsPending(const std::string& productId) const {
  return std::any_of(_activePurchaseCallbacks.begin(), _activePurchaseCallbacks.end(),
                     [&](const ActivePurchaseCallback& p) { return p.productId == productId; });
}

void PurchaseService::RegisterProductGrant(const std::string& productId, const void* owner,
                                           std::function<void()> grant) {
  // Entries are not checked for duplicates, and a completion uses the first match for its product.
  // An owner registering again should therefore remove its old grants first, as WireButtons does.
  _productGrants.push_back({productId, owner, std::move(grant)});
}

void PurchaseService::UnregisterProductGrants(const void* owner) {
  // The owner is compared by address and never dereferenced, so it serves purely as a key.
  std::erase_if(_productGrants, [owner](const ProductGrant& g) { return g.owner == owner; });
}

// ---- overlay -----------------------------------------------------------------

void PurchaseService::ShowPlaceholder() {
  if (!placeholder) return;
  // A fade-out still running would otherwise deactivate the overlay when it ends.
  _fade.Kill();
  placeholder->gameObject().SetActive(true);
  // The last sibling is drawn on top, so the overlay covers the rest of its parent.
  placeholder->transform().SetAsLastSibling();
  _fade = engine::DoFade(*placeholder, PlaceholderAlpha, PlaceholderFadeSeconds);
}

void PurchaseService::HidePlaceholder() {
  if (!placeholder) return;
  _fade.Kill();
  const engine::Ref<engine::CanvasGroup> overlay = placeholder;
  _fade = engine::DoFade(*placeholder, 0, PlaceholderFadeSeconds).OnComplete([overlay] {
    if (overlay) overlay->gameObject().SetActive(false);
  });
}

// ---- purchases -----------------------------------------------------------------

void PurchaseService::PurchaseIAP(std::function<void(bool)> callback, const std::string& productId) {
  ShowPlaceholder();
  StartRoutine(Purchase(std::move(callback), productId));
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first co_await.
engine::Routine PurchaseService::Purchase(std::function<void(bool)> callback, std::string productId) {
  float waited = 0;
  // Frame times are added up: at 0.02 seconds a frame, the wait ends after about 250 frames.
  // Either answer from the store ends it sooner.
  while (!_isIAPInitialized && waited < StoreWaitSeconds) {
    co_await engine::NextFrame();
    waited += engine::Time::deltaTime();
  }
  // Covers both a store that failed and one still silent when the wait ran out.
  if (!_canHandleIAP) {
    engine::Log::Warning("The store cannot be used; " + productId + " is not bought", Tag);
    HidePlaceholder();
    if (callback) callback(false);
    co_return;
  }
  // A purchase of the product still waiting for its verdict gives way to this one.
  if (auto superseded = TakePending(productId)) superseded(false);
  // Queued before the SDK is called, so a verdict that arrives during that call finds its entry.
  _activePurchaseCallbacks.push_back({std::move(callback), productId});
  shell::QuenlooTavelle::Purchase(productId);
}

// The entry leaves the list before its callback runs, so the callback can start the same purchase
// again and cannot be called twice. An empty result means nothing was pending; an entry queued
// without a callback yields a function that does nothing, which keeps the two cases apart.
std::function<void(bool)> PurchaseService::TakePending(const std::string& productId) {
  const auto it = std::find_if(_activePurchaseCallbacks.begin(), _activePurchaseCallbacks.end(),
                               [&](const ActivePurchaseCallback& p) { return p.productId == productId; });
  if (it == _activePurchaseCallbacks.end()) return {};
  auto callback = std::move(it->callback);
  _activePurchaseCallbacks.erase(it);
  // An entry without a callback still counts as settled.
  return callback ? callback : [](bool) {};
}

// ---- the store's answers -------------------------------------------------------

void PurchaseService::OnInitializeSuccess() {
  _canHandleIAP = true;
  _isIAPInitialized = true;
  // Wired only now because SetCallback asks the store for the localized price.
  WireButtons();
}

void PurchaseService::WireButtons() {
  for (const auto& ref : IAPButtons) {
    IAPButton* button = ref.Get();
    if (!button) continue;
    // Comes first because it creates the purchaseCallback that the grant and the click below use.
    button->SetCallback();
    const std::string productId = button->Content.ProductID;
    const engine::Ref<IAPButton> target(button);
    // Makes a second wiring safe to repeat: the button's old grant goes before the new one is
    // added, as its old click listener does below.
    UnregisterProductGrants(button);
    RegisterProductGrant(productId, button, [target] {
      if (target && target->purchaseCallback) target->purchaseCallback(true);
    });
    if (engine::Button* click = button->Btn()) {
      click->onClick.RemoveListeners(this);
      const engine::Ref<PurchaseService> self(this);
      click->onClick.AddListener(
          [self, target] {
            if (self && target) self->PurchaseIAP(target->purchaseCallback, target->Content.ProductID);
          },
          this);
    }
  }
}

void PurchaseService::OnInitializeFailure(const std::string& reason) {
  // Ends the wait in Purchase at once; _canHandleIAP stays as it is, so after a failed start
  // purchases are refused.
  _isIAPInitialized = true;
  engine::Log::Warning("Store not ready: " + reason, Tag);
}

bool PurchaseService::OnPurchaseComplete(const std::optional<shell::ProductReceivedInfo>& productReceivedInfo,
                                         const shell::PurchaseValidation&) {
  HidePlaceholder();
  if (!productReceivedInfo) {
    engine::Log::Warning("A purchase completed without naming its product; nothing is granted", Tag);
    return true;
  }
  const std::string& productId = productReceivedInfo->productId;
  const std::string& transactionId = productReceivedInfo->transactionId;
  if (transactionId.empty()) {
    engine::Log::Error(
        "A purchase of " + productId + " completed without a transaction id; nothing is granted", Tag);
    // The waiting caller still hears false, so its purchase does not stay pending.
    if (auto pending = TakePending(productId)) pending(false);
    return true;
  }
  if (WasGranted(transactionId)) {
    // The same payment reported again: a purchase still waiting waits for its own.
    engine::Log::Info("Payment " + transactionId + " for " + productId + " was granted before", Tag);
    return true;
  }
  // Matched by product id alone, which is why Purchase keeps at most one entry for each product.
  std::function<void(bool)> pending = TakePending(productId);
  std::function<void()> give;  // copied: the grant may register or remove grants
  if (!pending) {
    const auto grant = std::find_if(_productGrants.begin(), _productGrants.end(),
                                    [&](const ProductGrant& g) { return g.productId == productId; });
    if (grant == _productGrants.end()) {
      engine::Log::Error("Nothing grants the purchased product " + productId, Tag);
      // Returns before the transaction is marked, so the same payment can still be granted if it
      // is reported again once a grant is registered.
      return true;
    }
    engine::Log::Info("Granting " + productId + ", bought before this run", Tag);
    give = grant->grant;
  }
  // Marked before the grant, so that the wallet's own save of the grant
  // commits the mark with it; saved once more for a grant that saves nothing.
  shell::Prefs()
      .SetInt(GrantedTransactionPrefix + transactionId, 1)
      .IgnoreError();  // the store takes every write
  // A waiting caller does the granting itself; the registered grant runs only without one, so the
  // product is not given twice.
  if (pending)
    pending(true);
  else
    give();
  // A failed save is reported to the player by the store, and the mark stays pending for the next.
  shell::Prefs().Save().IgnoreError();
  return true;
}

void PurchaseService::OnPurchaseFailure(shell::PurchaseFailureReason,
                                        const std::optional<shell::ProductReceivedInfo>& productReceivedInfo,
                                        const std::string& description) {
  HidePlaceholder();
  engine::Log::Warning("Purchase failed: " + description, Tag);
  if (!productReceivedInfo) return;
  // Only the failed product's purchase is answered; those of other products keep waiting.
  if (auto pending = TakePending(productReceivedInfo->productId)) pending(false);
}

}  // namespace economy
