#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shell/PurchaseDelegate.h"

namespace engine {
class GameObject;
}

namespace economy {

// The game's only purchase delegate of the publisher SDK's store.
class PurchaseService : public engine::Component, public shell::IPurchaseDelegateWithInfo {
 public:
  static inline PurchaseService* Instance = nullptr;

  engine::Ref<engine::GameObject> placeholder;
  bool IsStoreReady() const { return _isReady; }

  void Init();
  void OnDestroy() override;

  void OnInitializeSuccess() override { _isReady = true; }
  void OnInitializeFailure(const std::string& reason) override;
  bool OnPurchaseComplete(const std::optional<shell::ProductReceivedInfo>& productReceivedInfo,
                          const shell::PurchaseValidation& purchaseValidation) override;
  void OnPurchaseFailure(shell::PurchaseFailureReason reason,
                         const std::optional<shell::ProductReceivedInfo>& productReceivedInfo,
                         const std::string& description) override;

 private:
  bool _isReady = false;
  bool _registered = false;
  std::vector<std::function<void(bool)>> _purchaseCallbacks;
};

}  // namespace economy
