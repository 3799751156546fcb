#include "online/RatingMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "online/rules/EloMath.h"
#include "online/rules/PeerRating.h"
#include "shell/saved/Stores.h"

namespace online {
namespace {

// Saved values: the store takes every write and reports a failed save to the player itself.
void Write(const char* key, int value) { shell::Prefs().SetInt(key, value).IgnoreError(); }
void SaveNow() { shell::Prefs().Save().IgnoreError(); }

}  // namespace

int RatingMgr::TotalPoints() { return shell::Prefs().GetInt(RatingKey, 0); }

void RatingMgr::SetTotalPoints(int points) {
  Write(RatingKey, std::clamp(points, 0, RatingState::MaxPoints));
  SaveNow();
}

int RatingMgr::PlayerElo() { return shell::Prefs().GetInt(PlayerEloKey, DefaultElo); }

void RatingMgr::SetPlayerElo(int elo) {
  Write(PlayerEloKey, std::max(elo, 1));
  SaveNow();
}

RatingState RatingMgr::GetState() {
  const int points = TotalPoints();
  engine::Log::Info("Total points : " + std::to_string(points));
  return RatingState::FromPoints(points);
}

int RatingMgr::GetOpponentElo() { return shell::Prefs().GetInt(PendingLossOpponentEloKey, DefaultElo); }

int RatingMgr::GetOpponentTotalPoints() { return shell::Prefs().GetInt(PendingOpponentTotalPointsKey, 0); }

void RatingMgr::MarkMatchStarted(int opponentElo, int opponentTotalPoints, long long /*moneyAmount*/) {
  engine::PrefsStore::Batch batch(shell::Prefs());
  Write(PendingLossKey, 1);
  Write(PendingLossOpponentEloKey, opponentElo);
  Write(PendingOpponentTotalPointsKey, opponentTotalPoints);
  batch.Commit().IgnoreError();
}

void RatingMgr::MarkMatchStarted(const PlayerMeta& opponent, long long moneyAmount) {
  MarkMatchStarted(ParsePeerElo(opponent.Elo.view()), ParsePeerTotalPoints(opponent.TotalPoints.view()),
                   moneyAmount);
}

void RatingMgr::ClearPendingLoss() {
  Write(PendingLossKey, 0);
  SaveNow();
}

bool RatingMgr::HasPendingLoss() { return shell::Prefs().GetInt(PendingLossKey, 0) != 0; }

void RatingMgr::CheckPendingLossOnStartup() {
  if (!HasPendingLoss()) return;
  const int opponentElo = GetOpponentElo();
  engine::Log::Info("[RATING] Pending loss applied vs " + std::to_string(opponentElo));
  // The loss and its clearing land together: a crash in between would apply it again.
  engine::PrefsStore::Batch batch(shell::Prefs());
  ApplyLoss(opponentElo);
  ClearPendingLoss();
  batch.Commit().IgnoreError();
}

void RatingMgr::ApplyWin(int opponentElo, int opponentTotalPoints) {
  engine::PrefsStore::Batch batch(shell::Prefs());
  const RatingState state = GetState();
  const bool higher = RatingState::FromPoints(opponentTotalPoints).IsHigherRankThan(state);
  const int streak = ++winStreak;
  loseStreak = 0;
  if (state.TotalPoints <= RatingState::MaxPoints - 1) {
    const int gain =
        std::min(streak > 1 || higher ? 2 : 1, RatingState::PointsPerLevel - state.PointsInLevel);
    SetTotalPoints(state.TotalPoints + gain);
  }
  UpdateElo(opponentElo, 1.0f);
  IncrementGames();
  batch.Commit().IgnoreError();
}

RatingTransition RatingMgr::ApplyWinWithTransition(int opponentElo, int opponentTotalPoints) {
  const RatingState before = GetState();
  ApplyWin(opponentElo, opponentTotalPoints);
  return {before, GetState(), true};
}

void RatingMgr::ApplyLoss(int opponentElo) {
  engine::PrefsStore::Batch batch(shell::Prefs());
  const RatingState state = GetState();
  const int before = loseStreak;
  winStreak = 0;
  loseStreak = before + 1;
  if (before == 0 && state.PointsInLevel > 0) SetTotalPoints(state.TotalPoints - 1);
  UpdateElo(opponentElo, 0.0f);
  IncrementGames();
  batch.Commit().IgnoreError();
}

RatingTransition RatingMgr::ApplyLossWithTransition(int opponentElo) {
  const RatingState before = GetState();
  ApplyLoss(opponentElo);
  return {before, GetState(), true};
}

void RatingMgr::UpdateElo(int opponentElo, float score) {
  const int elo = PlayerElo();
  // The factor is read before this result is counted.
  const int delta = EloDelta(elo, opponentElo, score, GetKFactor());
  const int updated = elo + delta > 1 ? elo + delta : 1;
  SetPlayerElo(updated);
  engine::Log::Info(EloLine(updated, delta));
}

int RatingMgr::GetKFactor() { return shell::Prefs().GetInt(TotalGamesKey, 0) < 30 ? 40 : 20; }

void RatingMgr::IncrementGames() {
  Write(TotalGamesKey, shell::Prefs().GetInt(TotalGamesKey, 0) + 1);
  SaveNow();
}

}  // namespace online
