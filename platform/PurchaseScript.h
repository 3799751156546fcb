#pragma once

namespace platform {

// What the store does with the next purchase; without a script the
// confirmation overlay waits for the player's Buy or Cancel.
enum class PurchaseScript {
  Approve,
  Decline,             // the payment is refused
  Cancel,              // the player cancels
  MissingProductInfo,  // a failure that names no product
  NoAnswer,            // the store never answers
};

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

}  // namespace platform
