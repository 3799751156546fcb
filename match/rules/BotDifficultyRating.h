#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace match::rules {

// The dynamic rating of the new bot logic: 0 to 9, higher is a stronger bot,
// saved under Key (3 when absent). It rises by one when the player wins and
// falls by one when the player loses, from level 6 and only under the new logic.
// The component keeps the saved value and writes the log lines; this is the arithmetic.
struct BotDifficultyRating {
  static constexpr std::string_view Key = "NewBotDifficultyRating";
  static constexpr int kDefault = 3;
  static constexpr int kMin = 0;
  static constexpr int kMax = 9;
  // A lower temperature makes the human-like choice sharper.
  static constexpr std::array<float, 10> Temperatures = {300, 200, 150, 100, 65, 38, 20, 11, 6, 3};

  // The temperature of a saved rating, clamped to 0..9 for the lookup.
  static float GetTemperature(int rating);
  static int AfterWin(int rating) { return (rating < kMax - 1 ? rating : kMax - 1) + 1; }
  static int AfterLoss(int rating) { return (rating > kMin + 1 ? rating : kMin + 1) - 1; }
  // The rating to store after a match at `matchLevel` (the level it was played
  // at), or none when it does not move.
  static std::optional<int> AfterMatch(int rating, bool playerWon, int matchLevel, bool isNewBotLogic);

  // "[BotDDA] Win → rating {0}  temp={1}" and the Loss line, with the new rating.
  static std::string WinLogLine(int newRating);
  static std::string LossLogLine(int newRating);
  // "[BotDDA] level={0} difficultyLevel={1} rating={2} temp={3}" at the bot's set-up.
  static std::string SetupLogLine(int level, int difficultyLevel, int rating);
};

}  // namespace match::rules
