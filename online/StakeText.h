#pragma once

#include <cstdint>
#include <string>

#include "engine/text/Culture.h"

namespace online {

// A stake as the stake buttons write it: 999, 1k, 1.5k, 1000k, 1m (one decimal
// at most, in the culture's own separator).
std::string FormatNumber(std::int64_t n, const engine::Culture& culture);
std::string FormatNumber(std::int64_t n);

}  // namespace online
