#include "online/RatingState.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "shell/localisation/Localization.h"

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
  static constexpr std::array<const char*, 7> RankKeys = {"online.rank_0", "online.rank_1", "online.rank_2",
                                                          "online.rank_3", "online.rank_4", "online.rank_5",
                                                          "online.rank_6"};
  return shell::Localization::GetTranslation(RankKeys[static_cast<std::size_t>(std::clamp(Rank, 0, 6))]);
}

}  // namespace online
