/*
 * Plays the part of an in-app store: it queues purchases, lets buttons or scripts decide them, and
 * reports through the listener. Purchase puts a request in queue_, whose front is the one
 * Confirmation shows and Settle closes. Answers are not given on the spot but stored in due_,
 * which Tick runs last, so callers are not called back from inside their own request. Tick also
 * has to run for the store to become ready, after SetListener has started the wait.
 */
#include "platform/StoreService.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace platform {

StoreService::StoreService(StoreCatalogue catalogue, std::string locale, float initDelay)
    : catalogue_(std::move(catalogue)),
      locale_(std::move(locale)),
      initDelay_(initDelay),
      runId_((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}() ^
             static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

std::string StoreService::NewTransactionId() {
  // A random id for this run of the store and a count within it: unique
  // across runs without a file of its own.
  char text[40];
  // The longest text is 1 + 16 + 1 + 20 characters plus the terminator, 39 bytes, so it fits the
  // buffer.
  std::snprintf(text, sizeof text, "T%016llx-%llu", static_cast<unsigned long long>(runId_),
                static_cast<unsigned long long>(++transactions_));
  return text;
}

void StoreService::SetListener(StoreListener listener) {
  listener_ = std::move(listener);
  // Starts the wait anew for each listener. ready_ is left alone, so a store that was ready goes
  // on selling meanwhile.
  initPending_ = true;
  initWaited_ = 0.0f;
}

std::string StoreService::PriceText(const std::string& productId) const {
  return catalogue_.PriceText(productId, locale_);
}

void StoreService::Purchase(const std::string& productId) {
  if (!ready_ || !catalogue_.Find(productId)) {
    const auto reason =
        ready_ ? PurchaseFailureReason::ProductUnavailable : PurchaseFailureReason::PurchasingUnavailable;
    Deliver([this, reason, productId] {
      if (listener_.failed) listener_.failed(reason, productId, "product not available");
    });
    return;
  }
  // A second request for the product on screen joins it: one verdict answers both.
  for (const auto& pending : queue_) {
    // Returns before a script is taken, so a joined request does not use up the script meant for
    // the next purchase.
    if (pending.productId == productId) return;
  }
  std::optional<PurchaseScript> script;
  if (!scripts_.empty()) {
    script = scripts_.front();
    scripts_.pop_front();
  }
  queue_.push_back({productId, script, NewTransactionId()});
}

std::optional<PurchaseConfirmation> StoreService::Confirmation() const {
  // A purchase scripted as NoAnswer shows no overlay, which also makes both buttons do nothing,
  // since they check Confirmation first.
  if (queue_.empty() || queue_.front().script == PurchaseScript::NoAnswer) return std::nullopt;
  return PurchaseConfirmation{queue_.front().productId, PriceText(queue_.front().productId)};
}

void StoreService::PressBuy() {
  if (Confirmation()) Settle(true, PurchaseFailureReason::Unknown, true);
}

void StoreService::PressCancel() {
  if (Confirmation()) Settle(false, PurchaseFailureReason::UserCancelled, true);
}

void StoreService::Settle(bool bought, PurchaseFailureReason reason, bool nameProduct) {
  // Copied before pop_front destroys the entry; the answer runs later and needs its own copies.
  const std::string productId = queue_.front().productId;
  const std::string transactionId = queue_.front().transactionId;
  queue_.pop_front();
  Deliver([this, bought, reason, nameProduct, productId, transactionId] {
    if (bought) {
      if (listener_.purchased) listener_.purchased(productId, transactionId);
    } else if (listener_.failed) {
      const auto named = nameProduct ? std::optional<std::string>(productId) : std::nullopt;
      listener_.failed(reason, named, "purchase not completed");
    }
  });
}

void StoreService::Tick(float deltaTime) {
  if (initPending_) {
    initWaited_ += deltaTime;
    // With a delay of 0.5 and ticks of 0.2 the sum goes 0.2, 0.4, 0.6, so the third Tick
    // initialises.
    if (initWaited_ >= initDelay_) {
      initPending_ = false;
      ready_ = initSucceeds_;
      if (listener_.initialized)
        listener_.initialized(initSucceeds_, initSucceeds_ ? "" : "store unavailable");
    }
  }
  // Scripted purchases answer on the frame after the request.
  if (!queue_.empty() && queue_.front().script) {
    switch (*queue_.front().script) {
      case PurchaseScript::Approve:
        Settle(true, PurchaseFailureReason::Unknown, true);
        break;
      case PurchaseScript::Decline:
        Settle(false, PurchaseFailureReason::PaymentDeclined, true);
        break;
      case PurchaseScript::Cancel:
        Settle(false, PurchaseFailureReason::UserCancelled, true);
        break;
      case PurchaseScript::MissingProductInfo:
        Settle(false, PurchaseFailureReason::Unknown, false);
        break;
      case PurchaseScript::NoAnswer:
        queue_.pop_front();
        break;  // dropped without a word
    }
  }
  // Taken out before running, because an answer may call Purchase and so append to due_. Such new
  // answers wait for the next Tick instead of changing the list being walked.
  auto due = std::move(due_);
  due_.clear();
  for (auto& answer : due) answer();
}

}  // namespace platform
