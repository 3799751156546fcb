#include "shell/analytics/AnalyticsHelper.h"

#include "platform/CustomAnalytics.h"

#include "engine/storage/PlayerPrefs.h"

namespace shell {

void AnalyticsHelper::Reset() {
  _coinsUsed = 0;
  _shuffleUsed = 0;
  _hintUsed = 0;
  _blockUsed = 0;
  _reviveUsed = 0;
  _additionalMovesUsed = 0;
  playerFinishScore = 0;
  botFinishScore = 0;
}

void AnalyticsHelper::UseBooster(BoosterType boosterType) {
  switch (boosterType) {
    case BoosterType::Hint:
      ++_hintUsed;
      break;
    case BoosterType::Shuffle:
      ++_shuffleUsed;
      break;
    case BoosterType::AdditionalMove:
      ++_additionalMovesUsed;
      break;
    default:
      break;  // the hammer is not counted
  }
}

int AnalyticsHelper::GetUsedBoosterCount(BoosterType boosterType) {
  switch (boosterType) {
    case BoosterType::AdditionalMove:
      return _additionalMovesUsed;
    case BoosterType::Shuffle:
      return _shuffleUsed;
    case BoosterType::Hint:
      return _hintUsed;
    default:
      return 0;
  }
}

int AnalyticsHelper::GetTotalUsedBoosterCount() {
  return _hintUsed + _additionalMovesUsed + _shuffleUsed + _blockUsed;
}

void AnalyticsHelper::UseCoins(int coinsCount) { _coinsUsed += coinsCount; }

// Saved values: the store takes every write and reports a failed save to the player itself.
void AnalyticsHelper::TrackOpenShop() {
  engine::PlayerPrefs::SetInt(openShop, GetTotalShopOpened() + 1).IgnoreError();
}

int AnalyticsHelper::GetTotalShopOpened() { return engine::PlayerPrefs::GetInt(openShop, 0); }

void AnalyticsHelper::SetUserAsPayer() { engine::PlayerPrefs::SetInt(isPayerUser, 1).IgnoreError(); }

int AnalyticsHelper::GetPayerUser() { return engine::PlayerPrefs::GetInt(isPayerUser, 0); }

void AnalyticsHelper::UpdateStreak() {
  const int streak = GetCurrentWinStreak() + 1;
  engine::PlayerPrefs::SetInt(currentWinStreak, streak).IgnoreError();
  if (streak > GetMaxWinStreak()) engine::PlayerPrefs::SetInt(maxTotalWinStreak, streak).IgnoreError();
}

void AnalyticsHelper::ResetStreak() { engine::PlayerPrefs::SetInt(currentWinStreak, 0).IgnoreError(); }

int AnalyticsHelper::GetCurrentWinStreak() { return engine::PlayerPrefs::GetInt(currentWinStreak, 0); }

int AnalyticsHelper::GetMaxWinStreak() { return engine::PlayerPrefs::GetInt(maxTotalWinStreak, 0); }

void AnalyticsHelper::TrackCustomEvent(const std::string& eventName) {
  platform::CustomAnalytics::Instance().TrackDesignEvent(eventName);
}

}  // namespace shell
