#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "board/rules/Board.h"
#include "board/rules/CenterList.h"
#include "match/BotPlayer.h"

namespace match {

// Predicts what a line would do to the two money stacks and picks lines. It
// reads the board state only; the real scoring is the match's.
struct ScoreCalculator {
  // The triangles of every line are part of the board's shared lattice, so
  // preparing a board only marks it as prepared.
  static void ClearPrecomputedData();
  static void PrecomputeLineCenters(const board::Board& board);
  static bool IsPrecomputed() { return isPrecomputed; }

  // The centers the line would complete now (empty, two sides covered, the
  // third on the line), in the line's order.
  static board::CenterList FindPotentialCentersAlongLine(const board::Board& board, int line);
  // The (victim, mover) stacks after the centers, applied in the given order;
  // a center that is not empty or not two sides short of ready is skipped.
  static std::pair<std::int64_t, std::int64_t> ApplyMoveEffects(std::int64_t victimScore,
                                                                std::int64_t moverScore,
                                                                const board::Board& board,
                                                                const board::CenterList& centers);
  // The hint's choice among the player's moves: best for the player first,
  // a uniform pick among the best `percentage` per cent (the first move when
  // that is none), or among all when every move ends alike. Sorts `moves`.
  static std::optional<BotPlayer::Move> ChooseLegacyMoveForPlayer(std::vector<BotPlayer::Move>& moves,
                                                                  float percentage);

 private:
  static inline bool isPrecomputed = false;
};

}  // namespace match
