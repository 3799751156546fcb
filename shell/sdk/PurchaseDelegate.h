#pragma once

#include "platform/PurchaseScript.h"

#include <optional>
#include <string>
#include <vector>

namespace shell {

using PurchaseFailureReason = platform::PurchaseFailureReason;

struct ProductReceivedInfo {
  std::string productId;
  std::string localizedPrice;
  // The store's name for this one payment; the same when a verdict is delivered again.
  std::string transactionId;
};

struct PurchaseValidation {
  bool isValid = true;
};

// What the in-app store tells the game's purchase delegate.
class IPurchaseDelegateBase {
 public:
  virtual ~IPurchaseDelegateBase() = default;
  virtual void OnInitializeSuccess() = 0;
  virtual void OnInitializeFailure(const std::string& reason) = 0;
};

class IPurchaseDelegateWithInfo : public IPurchaseDelegateBase {
 public:
  // `productReceivedInfo` is empty when the store's report names no product.
  virtual bool OnPurchaseComplete(const std::optional<ProductReceivedInfo>& productReceivedInfo,
                                  const PurchaseValidation& purchaseValidation) = 0;
  virtual void OnPurchaseFailure(PurchaseFailureReason reason,
                                 const std::optional<ProductReceivedInfo>& productReceivedInfo,
                                 const std::string& description) = 0;
  virtual void OnIAPProductsListChanged(const std::vector<std::string>& updatedProductIDs) {
    (void)updatedProductIDs;
  }
};

}  // namespace shell
