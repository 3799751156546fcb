#include "match/ScoreMgr.h"

#include "progression/AchievementMgr.h"
#include "shell/saved/PlayerPrefsX.h"

namespace match {
namespace {

void CheckTotalMoneyAchievement(std::int64_t total) {
  if (progression::AchievementMgr::Agent)
    progression::AchievementMgr::Agent->TryUnlockTotalMoneyAchievement(total);
}

}  // namespace

void ScoreMgr::Init() {
  Agent = this;
  _wealth.totalNetWorth = shell::PlayerPrefsX::GetLong(TotalNetWorthPref, 0);
  _wealth.usedCash = shell::PlayerPrefsX::GetLong(UsedCashPref, 0);
}

void ScoreMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

void ScoreMgr::SaveNetWorth() const {
  shell::PlayerPrefsX::SetLong(TotalNetWorthPref, _wealth.totalNetWorth);
}

void ScoreMgr::SaveUsedCash() const { shell::PlayerPrefsX::SetLong(UsedCashPref, _wealth.usedCash); }

void ScoreMgr::AddScore(std::int64_t value) {
  BookScore(value);
  CheckMoneyAchievements();
}

void ScoreMgr::BookScore(std::int64_t value) {
  _wealth.AddScore(value);
  SaveNetWorth();
}

void ScoreMgr::CheckMoneyAchievements() const { CheckTotalMoneyAchievement(_wealth.totalNetWorth); }

void ScoreMgr::UseCash(std::int64_t value) {
  _wealth.UseCash(value);
  SaveUsedCash();
}

void ScoreMgr::SetTotalDontUse(std::int64_t value) {
  _wealth.totalNetWorth = value;
  SaveNetWorth();
}

void ScoreMgr::LoseBet(std::int64_t returned) {
  if (returned <= 0) return;
  _wealth.LoseBet(returned);
  SaveUsedCash();
}

void ScoreMgr::WinBet(std::int64_t bet, std::int64_t winAmount) {
  _wealth.WinBet(bet, winAmount);
  SaveUsedCash();
  SaveNetWorth();
  CheckTotalMoneyAchievement(_wealth.totalNetWorth);
}

}  // namespace match
