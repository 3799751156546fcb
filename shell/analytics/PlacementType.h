#pragma once

namespace shell {

// Placement of an item transaction, sent as the member's name.
enum class PlacementType {
  no,
  booster_hint,
  booster_hint_used,
  booster_additional_move,
  booster_additional_move_used,
  booster_shuffle,
  booster_shuffle_used,
  booster_block,
  booster_block_used,
  multiply_reward,
  buy_booster,
  in_game,
  play_on,
  level_win,
  ring_merge,
  coins_on_first_launch,
  puzzle_dublicate,
  buy_lives,
  shop_coin_pack_1,
  shop_coin_pack_2,
  shop_coin_pack_3,
  shop_coin_pack_4,
  shop_coin_pack_5,
  shop_coin_pack_6,
  shop_basic_pack,
  shop_great_pack,
  buy_chest_small,
  buy_chest_medium,
  buy_chest_big,
  complete_lava_challenge,
  open_piggy_bank,
  daily_task_completed,
};

const char* ToString(PlacementType placement);

}  // namespace shell
