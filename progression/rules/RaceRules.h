#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace progression {

// A participant's standing as the race's rules see it.
struct RaceStanding {
  bool isPlayer = false;
  int index = 0;  // 0 the player, 1.. the opponents
  int score = 0;
  int target = 100;
  int scoreAdded = 0;
  int rank = 0;
  bool isFinished = false;
};

// The race's arithmetic: steps after a match result, the rubber band that
// pulls opponents towards the player, the ranking and the cooldown.
struct RaceRules {
  static constexpr int BaseRaceProgress = 6;
  static constexpr int RaceCooldownMinutes = 720;

  // The player's step: 6 plus the multiplier's whole part after a win, 0 after a loss.
  static int PlayerGain(bool win, float streak);
  // The pull p = (scorePlayer - scoreAI) / target x strength x (1 after a win, 2 after a loss),
  // in single precision in that order.
  static float Pull(bool win, int scoreAI, int scorePlayer, int targetPoints, int rubberbanding);
  // An opponent's step for the drawn r (1 to 5): r plus p rounded to the
  // nearest whole number, halves to the even one; never below 0.
  static int OpponentGain(int r, float pull);
  static int RoundHalfEven(float value);

  // Adds the gain once: the score stops at the target, and the participant
  // finishes when its old score plus the gain reaches it.
  static void AddScore(RaceStanding& standing, int gain);
  // Positions in ranking order: score descending, the player first among
  // equals, other ties in list order. Sets each standing's rank.
  static std::vector<std::size_t> Rank(std::vector<RaceStanding>& standings);

  // Seconds of cooldown left after a race started at `lastStartUtcTicks`.
  static std::int64_t CooldownSecondsLeft(std::int64_t lastStartUtcTicks, std::int64_t nowUtcTicks);
  // A race started then and still running now has run out of time.
  static bool Expired(std::int64_t lastStartUtcTicks, std::int64_t nowUtcTicks);
};

}  // namespace progression
