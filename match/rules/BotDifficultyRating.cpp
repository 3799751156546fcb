/*
 * Maps a bot rating to its temperature, moves the rating after a match and formats the log lines.
 * Nothing is stored here: the caller has to save the rating that AfterMatch returns.
 */
#include "match/rules/BotDifficultyRating.h"

#include <algorithm>

#include "board/rules/ValueText.h"

namespace match::rules {

namespace {

std::string Temperature(int rating) {
  return board::ShortestFloatText(BotDifficultyRating::GetTemperature(rating));
}

}  // namespace

float BotDifficultyRating::GetTemperature(int rating) {
  // The clamp keeps the index inside the ten entries: a rating of 12 reads entry 9, which is 3.
  return Temperatures[static_cast<std::size_t>(std::clamp(rating, kMin, kMax))];
}

std::optional<int> BotDifficultyRating::AfterMatch(int rating, bool playerWon, int matchLevel,
                                                   bool isNewBotLogic) {
  if (!isNewBotLogic || matchLevel < 6) return std::nullopt;
  // At the ends the result equals the old rating: a win at 9 gives 8 + 1 = 9, a loss at 0 gives 1
  // - 1 = 0.
  return playerWon ? AfterWin(rating) : AfterLoss(rating);
}

std::string BotDifficultyRating::WinLogLine(int newRating) {
  return "[BotDDA] Win → rating " + std::to_string(newRating) + "  temp=" + Temperature(newRating);
}

std::string BotDifficultyRating::LossLogLine(int newRating) {
  return "[BotDDA] Loss → rating " + std::to_string(newRating) + "  temp=" + Temperature(newRating);
}

std::string BotDifficultyRating::SetupLogLine(int level, int difficultyLevel, int rating) {
  return "[BotDDA] level=" + std::to_string(level) + " difficultyLevel=" + std::to_string(difficultyLevel) +
         " rating=" + std::to_string(rating) + " temp=" + Temperature(rating);
}

}  // namespace match::rules
