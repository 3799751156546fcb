#pragma once

#include "shell/BoosterType.h"

#include <cstdint>
#include <string>

namespace shell {

// What the game-finished event of a bot match reports: per-match counters
// (reset when a bot match starts) and saved counters of shop openings,
// payment and win streaks. Also forwards the online features' custom events.
class AnalyticsHelper {
 public:
  static constexpr const char* openShop = "OpenShopKey";
  static constexpr const char* isPayerUser = "IsPayerUser";
  static constexpr const char* currentWinStreak = "CurrentWinStreak";
  static constexpr const char* maxTotalWinStreak = "MaxTotalWinStreak";

  static void Reset();
  static void UseBooster(BoosterType boosterType);
  static int GetUsedBoosterCount(BoosterType boosterType);
  static int GetTotalUsedBoosterCount();
  static void UseCoins(int coinsCount);
  static int GetCoinsUsed() { return _coinsUsed; }
  static void UseBlock() { ++_blockUsed; }
  static int GetBlockUsed() { return _blockUsed; }
  static void UseRevive() { ++_reviveUsed; }
  static int GetReviveUsed() { return _reviveUsed; }

  static void TrackOpenShop();
  static int GetTotalShopOpened();
  static void SetUserAsPayer();
  static int GetPayerUser();
  static void UpdateStreak();
  static void ResetStreak();
  static int GetCurrentWinStreak();
  static int GetMaxWinStreak();

  static void TrackCustomEvent(const std::string& eventName);

  // The booster buttons add their price here directly.
  static inline int coinsUsed = 0;
  static inline int& _coinsUsed = coinsUsed;
  static inline int _shuffleUsed = 0;
  static inline int _hintUsed = 0;
  static inline int _blockUsed = 0;
  static inline int _reviveUsed = 0;
  static inline int _additionalMovesUsed = 0;
  static inline int64_t playerFinishScore = 0;
  static inline int64_t botFinishScore = 0;
};

}  // namespace shell
