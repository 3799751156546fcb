#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "shell/sdk/PurchaseDelegate.h"

namespace engine {
class CanvasGroup;
}

namespace economy {

class IAPButton;

// The game's only purchase delegate of the publisher SDK's store. It learns
// whether the store is ready, starts purchases, keeps them pending by product
// id, shows a waiting overlay while one runs, and hands the store's verdict
// to whoever started it.
//
// States: uninitialised -> ready (the store said so) or unavailable (it
// failed); a purchase asked for before the store answered waits up to 5 s of
// frame time for it.
//
// One verdict settles one purchase: a product has at most one purchase
// pending, and asking again for it (the store never answered, or the player
// pressed twice) replaces the old one, whose caller hears false; so what is
// granted is what was paid. A completion no pending purchase waits for (one
// bought before a restart) grants the product through the grant its seller
// registered. Each payment is granted once: the store names every one with a
// transaction id, the ids granted are saved with the grant, and a verdict
// delivered again (in this run or a later one) grants nothing; a completion
// without an id cannot be told from a repeat and grants nothing either.
// Every callback hears true or false exactly once, false too when the store
// cannot be used; the overlay hides with every verdict.
class PurchaseService : public engine::Component, public shell::IPurchaseDelegateWithInfo {
 public:
  static inline PurchaseService* Instance = nullptr;
  static constexpr float StoreWaitSeconds = 5;
  static constexpr float PlaceholderAlpha = 0.8f;
  static constexpr float PlaceholderFadeSeconds = 0.5f;
  // Followed by a transaction id: 1 once that payment was granted.
  static constexpr const char* GrantedTransactionPrefix = "iap_granted_";

  // Unset, the overlay and the product buttons are those of the shop built
  // with ShopProducts::Build.
  engine::Ref<engine::CanvasGroup> placeholder;
  std::vector<engine::Ref<IAPButton>> IAPButtons;

  bool CanHandleIAP() const { return _canHandleIAP; }
  bool IsIAPInitialized() const { return _isIAPInitialized; }
  bool IsPending(const std::string& productId) const;
  static bool WasGranted(const std::string& transactionId);
  std::size_t PendingCount() const { return _activePurchaseCallbacks.size(); }

  void Init();
  void PurchaseIAP(std::function<void(bool)> callback, const std::string& productId);
  // What `owner` grants for a completion of `productId` that nobody waits for.
  void RegisterProductGrant(const std::string& productId, const void* owner, std::function<void()> grant);
  void UnregisterProductGrants(const void* owner);

  void ShowPlaceholder();
  void HidePlaceholder();

  void OnInitializeSuccess() override;
  void OnInitializeFailure(const std::string& reason) override;
  bool OnPurchaseComplete(const std::optional<shell::ProductReceivedInfo>& productReceivedInfo,
                          const shell::PurchaseValidation& purchaseValidation) override;
  void OnPurchaseFailure(shell::PurchaseFailureReason reason,
                         const std::optional<shell::ProductReceivedInfo>& productReceivedInfo,
                         const std::string& description) override;

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  struct ActivePurchaseCallback {
    std::function<void(bool)> callback;
    std::string productId;
  };
  struct ProductGrant {
    std::string productId;
    const void* owner;
    std::function<void()> grant;
  };

  engine::Routine Purchase(std::function<void(bool)> callback, std::string productId);
  // The pending purchase of the product taken off the list, if any.
  std::function<void(bool)> TakePending(const std::string& productId);
  void AdoptShop();
  void WireButtons();

  std::vector<ActivePurchaseCallback> _activePurchaseCallbacks;
  std::vector<ProductGrant> _productGrants;
  bool _isIAPInitialized = false;
  bool _canHandleIAP = false;
  bool _registered = false;
  engine::Tween _fade;
};

}  // namespace economy
