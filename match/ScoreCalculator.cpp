#include "match/ScoreCalculator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace match {

namespace {
// A stack passes through single precision, and the product is cut towards zero.
std::int64_t FloatProduct(float factor, std::int64_t stack) {
  return static_cast<std::int64_t>(std::trunc(factor * static_cast<float>(stack)));
}
}  // namespace

void ScoreCalculator::ClearPrecomputedData() { isPrecomputed = false; }

void ScoreCalculator::PrecomputeLineCenters(const board::Board&) { isPrecomputed = true; }

board::CenterList ScoreCalculator::FindPotentialCentersAlongLine(const board::Board& board, int line) {
  return board.CompletableBy(line);
}

std::pair<std::int64_t, std::int64_t> ScoreCalculator::ApplyMoveEffects(std::int64_t victim,
                                                                        std::int64_t mover,
                                                                        const board::Board& board,
                                                                        const board::CenterList& centers) {
  for (int c : centers) {
    if (board.State(c) != board::CenterState::Empty || !board.AlmostReady(c)) continue;
    const float value = board.Value(c);
    switch (board.Operation(c)) {
      case board::OperationType::Add:
        mover += static_cast<std::int32_t>(value);
        break;
      case board::OperationType::Multiply:
        if (value > 0.0f) mover = FloatProduct(value, mover);
        break;
      case board::OperationType::Divide: {
        const auto divisor = static_cast<std::int64_t>(value);
        if (value != 0.0f) victim = divisor == 0 ? 0 : victim / divisor;
        break;
      }
      case board::OperationType::Steal: {
        const std::int64_t taken = FloatProduct(value / 100.0f, victim);
        if (taken >= 1) {
          victim -= taken;
          mover += taken;
        }
        break;
      }
      case board::OperationType::AdditionalMove:
      case board::OperationType::AdditionalChess:
        break;
    }
  }
  return {victim, mover};
}

std::optional<BotPlayer::Move> ScoreCalculator::ChooseLegacyMoveForPlayer(std::vector<BotPlayer::Move>& moves,
                                                                          float percentage) {
  if (moves.empty()) return std::nullopt;
  std::stable_sort(moves.begin(), moves.end(), [](const BotPlayer::Move& a, const BotPlayer::Move& b) {
    return a.AfterMoveDifference < b.AfterMoveDifference;
  });
  const int count = static_cast<int>(moves.size());
  if (moves.front().AfterMoveDifference == moves.back().AfterMoveDifference) {
    engine::Log::Info("random move for player");
    return moves[static_cast<std::size_t>(engine::Random::Range(0, count))];
  }
  const auto best = static_cast<int>(percentage * static_cast<float>(count) / 100.0f);
  return moves[static_cast<std::size_t>(best == 0 ? 0 : engine::Random::Range(0, best))];
}

}  // namespace match
