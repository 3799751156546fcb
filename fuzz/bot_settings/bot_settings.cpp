// The bot's settings: any text is settings or a clear error, never a crash;
// settings that load answer for every difficulty index and level asked.
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "match/rules/BotSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto settings = match::rules::BotSettings::Parse(fuzz::Text(data, size), "bot.json");
  if (!settings) {
    if (settings.error().message.empty()) std::abort();
    return 0;
  }
  for (int index = -1; index <= match::rules::BotSettings::kMinDifficulties + 1; ++index)
    (void)settings.value().ScoreDifference(index);
  for (int key : {-1, 0, 1, 2, 12, 21, 35})
    for (const auto* rows :
         {&settings.value().DifficultySettings, &settings.value().DefaultDifficultySettings,
          &settings.value().HighLevelSettings})
      (void)match::rules::FindSettingsRow(*rows, key);
  return 0;
}
