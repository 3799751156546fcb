#pragma once

#include "online/RatingState.h"

namespace online {

// The player's online rating, kept in the preferences store: rating points
// (shown as a rank on the badge) and an Elo number that weighs each result.
// An online match counts as lost from its start until it reaches its result
// screen, so that quitting a losing match does not dodge the loss.
class RatingMgr {
 public:
  static constexpr const char* RatingKey = "RatingProgress";
  static constexpr const char* PlayerEloKey = "PlayerElo";
  static constexpr const char* TotalGamesKey = "TotalOnlinePlayedGames";
  static constexpr const char* PendingLossKey = "PendingLoss";
  static constexpr const char* PendingLossOpponentEloKey = "PendingLossOpponentElo";
  static constexpr const char* PendingOpponentTotalPointsKey = "PendingOpponentTotalPoints";
  static constexpr int DefaultElo = 1200;

  // Consecutive rated results of this run of the game.
  static inline int winStreak = 0;
  static inline int loseStreak = 0;

  static int TotalPoints();
  static void SetTotalPoints(int points);
  static int PlayerElo();
  static void SetPlayerElo(int elo);
  static RatingState GetState();
  // The opponent's Elo saved when the online match started.
  static int GetOpponentElo();
  static void ClearPendingLoss();

  // A lost match costs one point, only on the first loss of a losing run and
  // never a level or a rank; the Elo moves against the opponent's.
  static void ApplyLoss(int opponentElo);
  static RatingTransition ApplyLossWithTransition(int opponentElo);
  // score 1 for a win, 0 for a loss.
  static void UpdateElo(int opponentElo, float score);
  static int GetKFactor();
  static void IncrementGames();
};

}  // namespace online
