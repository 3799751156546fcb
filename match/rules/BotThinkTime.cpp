/*
 * Picks the bot's waiting time by drawing from the given random source. The tutorial line is
 * tested first and uses no draw.
 */
#include "match/rules/BotThinkTime.h"

#include <array>

namespace match::rules {

namespace {

struct Band {
  float minimum, maximum;
};

constexpr std::array<Band, 6> kBands = {
    {{0.3f, 0.5f}, {0.5f, 1.0f}, {0.8f, 1.5f}, {1.0f, 1.5f}, {1.2f, 1.5f}, {1.5f, 2.0f}}};
constexpr Band kOtherBand = {1.5f, 2.0f};

}  // namespace

float GetNewBotThinkTime(int difficultyLevel, RandomSource& random) {
  // An index outside the table, negative ones included, gets the fallback band instead of reading
  // past the array.
  const Band band = difficultyLevel >= 0 && difficultyLevel < static_cast<int>(kBands.size())
                        ? kBands[static_cast<std::size_t>(difficultyLevel)]
                        : kOtherBand;
  if (random.Range(0.0f, 1.0f) < 0.1f) return random.Range(0.3f, 0.7f);
  // For index 2 the slow wait runs from 1.5 + 0.5 = 2.0 to 1.5 + 1.5 = 3.0 seconds.
  if (random.Range(0.0f, 1.0f) < 0.07f) return band.maximum + random.Range(0.5f, 1.5f);
  return random.Range(band.minimum, band.maximum);
}

float BotThinkTime(const BotSetup& setup, bool useBotLogic, bool isNewBotLogic, RandomSource& random) {
  if (setup.tutorialMove) return 0.5f;
  if (useBotLogic) return random.Range(1.5f, 4.5f);
  if (isNewBotLogic) return GetNewBotThinkTime(setup.difficultyLevel, random);
  return random.Range(0.5f, 0.7f);
}

}  // namespace match::rules
