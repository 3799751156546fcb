#pragma once

#include <string>

namespace economy {

// What one store product grants.
struct IapContent {
  std::string ProductID;
  int CoinsCount = 0;
  int ShuffleCount = 0;
  int ExtraMoveCount = 0;
  int BlockCount = 0;
  int HintCount = 0;
  int FreeHeartTimeInMinutes = 0;  // 0: no unlimited lives
};

}  // namespace economy
