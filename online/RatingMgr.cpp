#include "online/RatingMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "shell/saved/Stores.h"

namespace online {

int RatingMgr::TotalPoints() { return shell::Prefs().GetInt(RatingKey, 0); }

void RatingMgr::SetTotalPoints(int points) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(RatingKey, points).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

int RatingMgr::PlayerElo() { return shell::Prefs().GetInt(PlayerEloKey, DefaultElo); }

void RatingMgr::SetPlayerElo(int elo) { shell::Prefs().SetInt(PlayerEloKey, elo).IgnoreError(); }

RatingState RatingMgr::GetState() {
  const int points = TotalPoints();
  engine::Log::Info("Total points : " + std::to_string(points));
  return RatingState::FromPoints(points);
}

int RatingMgr::GetOpponentElo() { return shell::Prefs().GetInt(PendingLossOpponentEloKey, DefaultElo); }

void RatingMgr::ClearPendingLoss() { shell::Prefs().SetInt(PendingLossKey, 0).IgnoreError(); }

void RatingMgr::ApplyLoss(int opponentElo) {
  const RatingState state = GetState();
  const int before = loseStreak;
  winStreak = 0;
  loseStreak = before + 1;
  if (before == 0 && state.PointsInLevel > 0)
    SetTotalPoints(std::clamp(state.TotalPoints - 1, 0, RatingState::MaxPoints));
  UpdateElo(opponentElo, 0.0f);
  IncrementGames();
}

RatingTransition RatingMgr::ApplyLossWithTransition(int opponentElo) {
  const RatingState before = GetState();
  ApplyLoss(opponentElo);
  return {before, GetState(), true};
}

void RatingMgr::UpdateElo(int opponentElo, float score) {
  const int elo = PlayerElo();
  const float expected = 1.0f / (1.0f + std::pow(10.0f, static_cast<float>(opponentElo - elo) / 400.0f));
  const float change = (score - expected) * static_cast<float>(GetKFactor());
  // Halves go to the even neighbour (the default rounding mode).
  const int delta = static_cast<int>(std::nearbyint(static_cast<double>(change)));
  const int updated = elo + delta > 1 ? elo + delta : 1;
  SetPlayerElo(updated);
  const std::string sign = delta > 0 ? "+" : "";
  engine::Log::Info("ELO: " + std::to_string(updated) + " (" + sign + std::to_string(delta) + ")");
}

int RatingMgr::GetKFactor() { return shell::Prefs().GetInt(TotalGamesKey, 0) < 30 ? 40 : 20; }

void RatingMgr::IncrementGames() {
  shell::Prefs().SetInt(TotalGamesKey, shell::Prefs().GetInt(TotalGamesKey, 0) + 1).IgnoreError();
}

}  // namespace online
