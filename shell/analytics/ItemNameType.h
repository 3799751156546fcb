#pragma once

namespace shell {

// Item name of an item transaction, sent as the member's name.
enum class ItemNameType {
  BoosterBlock = 0,
  BoosterShuffle = 1,
  BoosterAdditionalMove = 2,
  BoosterHint = 3,
  Coin = 4,
  Money = 5
};

const char* ToString(ItemNameType name);

}  // namespace shell
