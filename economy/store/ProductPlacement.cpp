/*
 * Maps a store product id to its analytics placement through a fixed table, matching the whole id
 * exactly.
 */
#include "economy/store/ProductPlacement.h"

#include <array>
#include <utility>

namespace economy {

std::optional<shell::PlacementType> ProductPlacement(const std::string& productId) {
  using shell::PlacementType;
  // The array size must equal the number of rows: an extra row does not compile, and a missing one
  // leaves a null id that the comparison with a std::string below must not meet.
  static const std::array<std::pair<const char*, PlacementType>, 8> table{{
      {"com.morvadelquist.glimbora.product_1", PlacementType::shop_coin_pack_1},
      {"com.morvadelquist.glimbora.product_2", PlacementType::shop_coin_pack_2},
      {"com.morvadelquist.glimbora.product_3", PlacementType::shop_coin_pack_3},
      {"com.morvadelquist.glimbora.product_4", PlacementType::shop_coin_pack_4},
      {"com.morvadelquist.glimbora.product_5", PlacementType::shop_coin_pack_5},
      {"com.morvadelquist.glimbora.product_6", PlacementType::shop_coin_pack_6},
      {"com.morvadelquist.glimbora.small_pack", PlacementType::shop_basic_pack},
      {"com.morvadelquist.glimbora.big_pack", PlacementType::shop_great_pack},
  }};
  for (const auto& [id, placement] : table)
    if (productId == id) return placement;
  return std::nullopt;
}

}  // namespace economy
