#pragma once

namespace shell {

enum class CurrencyUsed { free = 0, coins = 1, money = 2, hard_currency = 3 };

const char* ToString(CurrencyUsed currency);

}  // namespace shell
