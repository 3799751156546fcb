#include "shell/analytics/ItemTransactionParameters.h"

namespace shell {

nlohmann::json ItemTransactionParameters::ToJson() const {
  nlohmann::json json{{"item", {{"itemName", item.itemName}, {"itemType", ToString(item.itemType)}}},
                      {"nbUnits", nbUnits},
                      {"transactionType", transactionType == TransactionType::In ? "In" : "Out"},
                      {"level", level},
                      {"currencyUsed", ToString(currencyUsed)},
                      {"iapLocalCurrency", iapLocalCurrency},
                      {"placement", placement},
                      {"subPlacement", subPlacement},
                      {"placementId", placementId},
                      {"eventContextProperties", eventContextProperties}};
  if (unitCost) json["unitCost"] = *unitCost;
  if (balance) json["balance"] = *balance;
  return json;
}

}  // namespace shell
