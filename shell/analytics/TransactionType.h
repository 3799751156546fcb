#pragma once

namespace shell {

enum class TransactionType { In = 0, Out = 1 };

}  // namespace shell
