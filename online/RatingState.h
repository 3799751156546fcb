#pragma once

#include <string>

namespace online {

// A rating point total seen as rank, level within the rank and points within
// the level. Points run 0..104: seven ranks of three levels of five points,
// and 104 is the last point there is.
struct RatingState {
  static constexpr int PointsPerLevel = 5;
  static constexpr int LevelsPerRank = 3;
  static constexpr int PointsPerRank = PointsPerLevel * LevelsPerRank;
  static constexpr int MaxPoints = 104;

  int TotalPoints = 0;
  int Rank = 0;
  int LevelInRank = 0;
  int PointsInLevel = 0;
  float Fill = 0.0f;

  static RatingState FromPoints(int total);

  // A new rank starts at III and climbs to I.
  std::string LevelRoman() const;
  std::string RankName() const;
  std::string FullName() const { return RankName() + " " + LevelRoman(); }
  bool IsHigherRankThan(const RatingState& other) const { return Rank > other.Rank; }

  friend bool operator==(const RatingState&, const RatingState&) = default;
};

// What the rating badge animates: a result took the rating from one state to another.
struct RatingTransition {
  RatingState From;
  RatingState To;
  bool Animate = false;
};

}  // namespace online
