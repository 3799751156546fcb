/*
 * Computes how far each racer moves after a match, who leads and how long the cooldown lasts. A
 * result becomes a gain through PlayerGain, or through Pull and then OpponentGain; AddScore
 * applies it to a standing and Rank orders the standings. Nothing is kept between calls: state
 * lives in the standings and tick values passed in.
 */
#include "progression/rules/RaceRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace progression {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
// The 64-bit first factor matters: the product, 432,000,000,000 ticks, does not fit a 32-bit int.
constexpr std::int64_t CooldownTicks = std::int64_t{RaceRules::RaceCooldownMinutes} * 60 * TicksPerSecond;

}  // namespace

int RaceRules::PlayerGain(bool win, float streak) {
  return win ? BaseRaceProgress + static_cast<int>(streak) : 0;
}

float RaceRules::Pull(bool win, int scoreAI, int scorePlayer, int targetPoints, int rubberbanding) {
  if (targetPoints <= 0) return 0;
  // Positive for an opponent behind the player. With 40 against 20, target 100 and strength 10,
  // the pull is 2 after a win and 4 after a loss.
  const float p = static_cast<float>(scorePlayer - scoreAI) / static_cast<float>(targetPoints);
  return p * static_cast<float>(rubberbanding) * (win ? 1.0f : 2.0f);
}

int RaceRules::RoundHalfEven(float value) {
  const float low = std::floor(value);
  const float rest = value - low;
  int whole = static_cast<int>(low);
  // 2.5 gives 2 and 3.5 gives 4; -2.5 has floor -3, which is odd, so it gives -2.
  if (rest > 0.5f || (rest == 0.5f && whole % 2 != 0)) ++whole;
  return whole;
}

int RaceRules::OpponentGain(int r, float pull) { return std::max(0, r + RoundHalfEven(pull)); }

void RaceRules::AddScore(RaceStanding& standing, int gain) {
  const std::int64_t reached = std::int64_t{standing.score} + gain;
  // Keeps the full gain even when the score is capped: 98 plus 8 of 100 stores 8, score 100.
  standing.scoreAdded = gain;
  standing.score = static_cast<int>(std::min<std::int64_t>(reached, standing.target));
  standing.isFinished = reached >= standing.target;
}

std::vector<std::size_t> RaceRules::Rank(std::vector<RaceStanding>& standings) {
  std::vector<std::size_t> order(standings.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indices, so the standings keep their list order and only their ranks change; rank 0
  // leads.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const RaceStanding& x = standings[a];
    const RaceStanding& y = standings[b];
    if (x.score != y.score) return x.score > y.score;
    return x.isPlayer && !y.isPlayer;
  });
  for (std::size_t place = 0; place < order.size(); ++place)
    standings[order[place]].rank = static_cast<int>(place);
  return order;
}

std::int64_t RaceRules::CooldownSecondsLeft(std::int64_t lastStartUtcTicks, std::int64_t nowUtcTicks) {
  const std::int64_t left = lastStartUtcTicks + CooldownTicks - nowUtcTicks;
  // Whole seconds, rounded up, so a cooldown shows 00:00:01 to its last moment.
  return left <= 0 ? 0 : (left + TicksPerSecond - 1) / TicksPerSecond;
}

bool RaceRules::Expired(std::int64_t lastStartUtcTicks, std::int64_t nowUtcTicks) {
  return lastStartUtcTicks + CooldownTicks < nowUtcTicks;
}

}  // namespace progression
