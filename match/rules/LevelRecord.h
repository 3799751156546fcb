#pragma once

namespace match::rules {

// The level-dependent rules of a match, for any level L (the number of the
// player's next offline match). No level is clamped: a level below 1, which
// only a damaged saved value gives, is used as it is.
struct LevelRecord {
  // Both money stacks start at this: L below 10, then 10, then
  // ((L + 10) / 10) x 10 up to 100 (20 for levels 11-19 ... 100 from 90).
  static int InitialStackMult(int level);
  // 3 at levels 10, 13, 16, ..., else 2.
  static int PlayersCount(int level);
  // 1 (opponent first) from level 4 when L mod 3 is 1, else 0 (player first).
  static int FirstMovePlayerId(int level);
  // The first-mover rule of the difficulty mode: 1 when L is divisible by 4 or by 3.
  static int PvPFirstMovePlayerId(int level);
  // Who the first-move game of a match against the bot is told to let win:
  // the player (0) at levels 1 and 13; else the loser of a given earlier game
  // (`winnerId` 0 or 1) moves first; else in the difficulty mode the rule
  // above; else -1, and the game decides by FirstMovePlayerId.
  static int BotMatchFirstMover(int level, int winnerId, bool difficultyOn);
  // The difficulty mode applies from level 15 when bit 0 of the bots' logic mask is set.
  static bool IsDifficultyOn(int level, int botsLogicMask);
  // Pieces dealt to each seat: 15 online; else 5 at level 1, 10 at 2-9, 15 from
  // 10, none below 1. The game-started event reports the same as its level moves.
  static int DealtPieces(int level, bool online);
};

}  // namespace match::rules
