#include "shell/analytics/CurrencyUsed.h"

namespace shell {

const char* ToString(CurrencyUsed currency) {
  switch (currency) {
    case CurrencyUsed::free:
      return "free";
    case CurrencyUsed::coins:
      return "coins";
    case CurrencyUsed::money:
      return "money";
    case CurrencyUsed::hard_currency:
      return "hard_currency";
  }
  return "free";
}

}  // namespace shell
