#include "economy/PurchaseService.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "shell/QuenlooTavelle.h"

namespace economy {

void PurchaseService::Init() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  if (placeholder) placeholder->SetActive(false);
  _purchaseCallbacks.clear();
  _isReady = false;
  shell::QuenlooTavelle::RegisterPurchaseDelegate(this);
  _registered = true;
}

void PurchaseService::OnDestroy() {
  if (_registered) shell::QuenlooTavelle::UnregisterPurchaseDelegate(this);
  if (Instance == this) Instance = nullptr;
}

void PurchaseService::OnInitializeFailure(const std::string& reason) {
  _isReady = false;
  engine::Log::Warning("Store not ready: " + reason, "PurchaseService");
}

bool PurchaseService::OnPurchaseComplete(const std::optional<shell::ProductReceivedInfo>&,
                                         const shell::PurchaseValidation& purchaseValidation) {
  // The products and their grants arrive with the shop.
  return purchaseValidation.isValid;
}

void PurchaseService::OnPurchaseFailure(shell::PurchaseFailureReason,
                                        const std::optional<shell::ProductReceivedInfo>&,
                                        const std::string& description) {
  engine::Log::Warning("Purchase failed: " + description, "PurchaseService");
}

}  // namespace economy
