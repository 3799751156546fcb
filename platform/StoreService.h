#pragma once

#include "platform/PurchaseScript.h"
#include "platform/StoreCatalogue.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The answers of the store, all delivered from Tick on the main thread.
struct StoreListener {
  std::function<void(bool success, const std::string& reason)> initialized;
  // `transactionId` names this one payment: no two purchases share one, also
  // across runs, and a verdict delivered again carries the same.
  std::function<void(const std::string& productId, const std::string& transactionId)> purchased;
  // `productId` is empty when the store's report names no product.
  std::function<void(PurchaseFailureReason, const std::optional<std::string>& productId,
                     const std::string& description)>
      failed;
};

// The confirmation overlay of the purchase in front of the queue.
struct PurchaseConfirmation {
  std::string productId;
  std::string priceText;
};

// In-app store: initialises a moment after a listener registers, then buys
// catalogue products through a confirmation overlay with Buy and Cancel.
class StoreService {
 public:
  explicit StoreService(StoreCatalogue catalogue, std::string locale = "en-US", float initDelay = 0.5f);

  void SetListener(StoreListener listener);
  void ScriptInitialization(bool success) { initSucceeds_ = success; }
  void Script(PurchaseScript script) { scripts_.push_back(script); }

  void Purchase(const std::string& productId);
  std::string PriceText(const std::string& productId) const;
  const StoreCatalogue& Catalogue() const { return catalogue_; }
  void SetLocale(std::string locale) { locale_ = std::move(locale); }

  std::optional<PurchaseConfirmation> Confirmation() const;
  void PressBuy();
  void PressCancel();
  void Tick(float deltaTime);

 private:
  struct Pending {
    std::string productId;
    std::optional<PurchaseScript> script;
    std::string transactionId;
  };

  std::string NewTransactionId();

  void Settle(bool bought, PurchaseFailureReason reason, bool nameProduct);
  void Deliver(std::function<void()> answer) { due_.push_back(std::move(answer)); }

  StoreCatalogue catalogue_;
  std::string locale_;
  StoreListener listener_;
  float initDelay_;
  float initWaited_ = 0.0f;
  bool initPending_ = false;
  bool initSucceeds_ = true;
  bool ready_ = false;
  std::deque<PurchaseScript> scripts_;
  std::deque<Pending> queue_;
  std::vector<std::function<void()>> due_;
  std::uint64_t runId_;
  std::uint64_t transactions_ = 0;
};

}  // namespace platform
