/*
 * Pure functions of the level number that fix a match's seats, starting stacks, dealt pieces and
 * first mover; none of them keeps state.
 */
#include "match/rules/LevelRecord.h"

#include <algorithm>

namespace match::rules {

int LevelRecord::InitialStackMult(int level) {
  if (level <= 10) return level;
  // Integer division makes steps of ten: level 27 gives 37 / 10 x 10 = 30.
  return std::min((level + 10) / 10 * 10, 100);
}

int LevelRecord::PlayersCount(int level) { return level >= 10 && (level - 10) % 3 == 0 ? 3 : 2; }

int LevelRecord::FirstMovePlayerId(int level) { return level >= 4 && level % 3 == 1 ? 1 : 0; }

int LevelRecord::PvPFirstMovePlayerId(int level) { return (level & 3) == 0 || level % 3 == 0 ? 1 : 0; }

int LevelRecord::BotMatchFirstMover(int level, int winnerId, bool difficultyOn) {
  // This test must come first: the rules below can hand level 13 to the opponent, as
  // FirstMovePlayerId(13) is 1.
  if (level == 1 || level == 13) return 0;
  if (winnerId != -1) return winnerId == 0 ? 1 : 0;
  if (difficultyOn) return PvPFirstMovePlayerId(level);
  return -1;
}

bool LevelRecord::IsDifficultyOn(int level, int botsLogicMask) {
  return level >= 15 && (botsLogicMask & 1) != 0;
}

int LevelRecord::DealtPieces(int level, bool online) {
  if (online) return 15;
  if (level < 1) return 0;
  if (level == 1) return 5;
  return level < 10 ? 10 : 15;
}

}  // namespace match::rules
