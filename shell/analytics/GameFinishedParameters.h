#pragma once

#include "shell/analytics/EventContextProperties.h"
#include "shell/analytics/GameEndReason.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shell {

struct GameFinishedParameters {
  int gameDuration = 0;  // milliseconds
  std::string level;
  bool status = false;  // won
  float score = 0.0f;
  std::string levelDefinitionID;
  GameEndReason gameEndReason = GameEndReason::other;
  std::optional<int> nbStars;
  std::optional<int> movesUsed;
  std::optional<int> movesLeft;
  std::optional<int> objectivesLeft;
  float softCurrencyUsed = 0.0f;
  float hardCurrencyUsed = 0.0f;
  int egpsUsed = 0;
  int egpsRvUsed = 0;
  std::optional<int> levelMoves;
  std::optional<int> additionalMovesGranted;
  std::optional<int> egpMoves;
  std::optional<int> nbInGameBoostersUsed;
  EventContextProperties eventContextProperties;

  // The record as sent to analytics; absent optionals are left out.
  nlohmann::json ToJson() const;
};

}  // namespace shell
