#pragma once

#include <optional>
#include <string>

#include "shell/analytics/PlacementType.h"

namespace economy {

// The analytics placement of a shop product; none for an id the shop does not sell.
std::optional<shell::PlacementType> ProductPlacement(const std::string& productId);

}  // namespace economy
