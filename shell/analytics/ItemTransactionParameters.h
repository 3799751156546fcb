#pragma once

#include "shell/analytics/CurrencyUsed.h"
#include "shell/analytics/EventContextProperties.h"
#include "shell/analytics/ItemTransactionInfo.h"
#include "shell/analytics/TransactionType.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shell {

struct ItemTransactionParameters {
  ItemTransactionParameters(ItemTransactionInfo itemInfo, double units, TransactionType type)
      : item(std::move(itemInfo)), nbUnits(units), transactionType(type) {}

  ItemTransactionInfo item;
  double nbUnits;
  TransactionType transactionType;
  std::string level;
  std::optional<double> unitCost;
  CurrencyUsed currencyUsed = CurrencyUsed::free;
  std::optional<double> balance;
  std::string iapLocalCurrency;
  std::string placement;
  std::string subPlacement;
  std::string placementId;
  EventContextProperties eventContextProperties;

  nlohmann::json ToJson() const;
};

}  // namespace shell
