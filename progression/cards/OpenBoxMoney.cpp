/*
 * Writes a payout into its label as a grouped whole amount with a plus sign, such as +$1,250.
 */
#include "progression/cards/OpenBoxMoney.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Label.h"

namespace progression {

void OpenBoxMoney::SetAmount(std::int64_t amount) {
  if (moneyAmount) moneyAmount->SetText("+$" + engine::NumberFormat::ToString(amount, "N0"));
}

}  // namespace progression
