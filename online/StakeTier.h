#pragma once

#include <cstdint>

namespace online {

enum class StakeTier : std::int32_t { K1 = 1000, K10 = 10000, K100 = 100000, M1 = 1000000 };

}  // namespace online
