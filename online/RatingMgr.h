#pragma once

#include "online/RatingState.h"
#include "online/rules/PlayerMeta.h"

namespace online {

// The player's online rating, kept in the preferences store: rating points
// (shown as a rank on the badge) and an Elo number that weighs each result.
// An online match counts as lost from its start until it reaches its result
// screen, so that quitting a losing match does not dodge the loss. Every change
// is saved at once, and a result's values (points, Elo, games, the pending loss)
// in one commit, so a crash neither dodges a loss nor applies it twice.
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
  // Clamped to 0..104.
  static void SetTotalPoints(int points);
  static void SetPoints(int value) { SetTotalPoints(value); }
  static int PlayerElo();
  // Never below 1.
  static void SetPlayerElo(int elo);
  static RatingState GetState();
  // The opponent's Elo and rating points saved when the online match started.
  static int GetOpponentElo();
  static int GetOpponentTotalPoints();
  static int GetWinStreak() { return winStreak; }

  // From the start of an online match the loss is pending; the stake is not kept.
  static void MarkMatchStarted(int opponentElo, int opponentTotalPoints, long long moneyAmount);
  // The same with the opponent's card as it came from the other peer: its texts read
  // safely, a bad one as the default, and held within what a rating can be.
  static void MarkMatchStarted(const PlayerMeta& opponent, long long moneyAmount);
  static void ClearPendingLoss();
  static bool HasPendingLoss();
  // A match left without a result last time counts as lost now.
  static void CheckPendingLossOnStartup();

  // A win gains a point, two in a winning run or against a higher rank, never past
  // the next level's start.
  static void ApplyWin(int opponentElo, int opponentTotalPoints);
  static RatingTransition ApplyWinWithTransition(int opponentElo, int opponentTotalPoints);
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
