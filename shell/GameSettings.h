#pragma once

namespace shell {

// In-match prices in coins; the scene root holds one.
struct GameSettings {
  int BlockPrice = 75;
  int HintPrice = 10;
  int ShufflePrice = 50;
  int AdditionalMovePrice = 75;
  int RevivePrice = 100;
};

}  // namespace shell
