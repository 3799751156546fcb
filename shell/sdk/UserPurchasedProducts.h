/*
 * Plain records for delivered purchases, gathered in one program-wide list that starts empty.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

enum class PurchaseProductType { Consumable = 0, NonConsumable = 1, Subscription = 2, Unknown = 3 };

struct LocalizedPriceInfo {
  double price = 0.0;
  std::string isoCurrencyCode;
};

struct UserPurchasedProduct {
  std::string ProductId;
  PurchaseProductType ProductType = PurchaseProductType::Unknown;
  // Empty means no price is recorded, unlike a price of 0.0; shell:: is needed because the member
  // shares its type's name.
  std::optional<shell::LocalizedPriceInfo> LocalizedPriceInfo;
};

// The purchases the store delivered during this run.
struct UserPurchasedProducts {
  static inline std::vector<UserPurchasedProduct> All;
};

}  // namespace shell
