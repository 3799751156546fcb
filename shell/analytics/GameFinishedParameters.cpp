#include "shell/analytics/GameFinishedParameters.h"

namespace shell {

namespace {
template <typename T>
void AddIfSet(nlohmann::json& json, const char* key, const std::optional<T>& value) {
  if (value) json[key] = *value;
}
}  // namespace

nlohmann::json GameFinishedParameters::ToJson() const {
  nlohmann::json json{{"gameDuration", gameDuration},
                      {"level", level},
                      {"status", status},
                      {"score", score},
                      {"levelDefinitionID", levelDefinitionID},
                      {"gameEndReason", ToString(gameEndReason)},
                      {"softCurrencyUsed", softCurrencyUsed},
                      {"hardCurrencyUsed", hardCurrencyUsed},
                      {"egpsUsed", egpsUsed},
                      {"egpsRvUsed", egpsRvUsed},
                      {"eventContextProperties", eventContextProperties}};
  AddIfSet(json, "nbStars", nbStars);
  AddIfSet(json, "movesUsed", movesUsed);
  AddIfSet(json, "movesLeft", movesLeft);
  AddIfSet(json, "objectivesLeft", objectivesLeft);
  AddIfSet(json, "levelMoves", levelMoves);
  AddIfSet(json, "additionalMovesGranted", additionalMovesGranted);
  AddIfSet(json, "egpMoves", egpMoves);
  AddIfSet(json, "nbInGameBoostersUsed", nbInGameBoostersUsed);
  return json;
}

}  // namespace shell
