#include "online/RatingState.h"

#include <algorithm>

#include "shell/Localization.h"

namespace online {

RatingState RatingState::FromPoints(int total) {
  RatingState state;
  const int points = std::clamp(total, 0, MaxPoints);
  state.TotalPoints = points;
  state.Rank = points / PointsPerRank;
  state.LevelInRank = (points % PointsPerRank) / PointsPerLevel;
  state.PointsInLevel = points % PointsPerLevel;
  state.Fill = total > MaxPoints - 1
                   ? 1.0f
                   : static_cast<float>(state.PointsInLevel) / static_cast<float>(PointsPerLevel);
  return state;
}

std::string RatingState::LevelRoman() const {
  switch (LevelInRank) {
    case 0:
      return "III";
    case 1:
      return "II";
    case 2:
      return "I";
    default:
      return {};
  }
}

std::string RatingState::RankName() const {
  return shell::Localization::GetTranslation("online.rank_" + std::to_string(std::min(Rank, 6)));
}

}  // namespace online
