#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "match/rules/Wealth.h"

namespace match {

// The player's net worth (all money won) and the cash spent from it, both
// saved as 64-bit values; free cash is their difference.
class ScoreMgr : public engine::Component {
 public:
  static inline ScoreMgr* Agent = nullptr;

  static constexpr const char* TotalNetWorthPref = "TotalNetWorthPref";
  static constexpr const char* UsedCashPref = "UsedCashPref";

  bool isTesting = false;
  int amountToAdd = 1000;

  void Init();
  void AddScore(std::int64_t value);
  // The net worth raised without its achievement check, for a booking that
  // commits first and unlocks after (CheckMoneyAchievements).
  void BookScore(std::int64_t value);
  void CheckMoneyAchievements() const;
  void UseCash(std::int64_t value);
  std::int64_t GetTotal() const { return _wealth.totalNetWorth; }
  // Sums stop at the 64-bit limits instead of wrapping a rich save negative.
  std::int64_t GetFreeCash() const { return _wealth.FreeCash(); }
  void SetTotalDontUse(std::int64_t value);
  void LoseBet(std::int64_t returned);
  void WinBet(std::int64_t bet, std::int64_t winAmount);

  void OnDestroy() override;

 private:
  void SaveNetWorth() const;
  void SaveUsedCash() const;

  rules::Wealth _wealth;
};

}  // namespace match
