#pragma once

#include <cstdint>

namespace progression {

// What a stand or a spot of the hand screen holds. No watch item exists; only the
// drag's shadow beam knows its size.
enum class HandCustomizationPlacementContentType : std::int32_t { None = 0, Ring = 1, Watch = 2 };

const char* ToString(HandCustomizationPlacementContentType type);

}  // namespace progression
