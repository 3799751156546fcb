#pragma once

#include "match/rules/BotSetup.h"
#include "match/rules/RandomSource.h"

namespace match::rules {

// Seconds the bot waits before drawing its line: 0.5 for the tutorial line,
// 1.5 to 4.5 for a bot standing in for an online player, the new logic's
// think time under that logic, else 0.5 to 0.7.
float BotThinkTime(const BotSetup& setup, bool useBotLogic, bool isNewBotLogic, RandomSource& random);

// The new logic's think time by difficulty index: one move in ten is quick
// (0.3 to 0.7 s), 7 % of the rest slow (the band's maximum plus 0.5 to 1.5 s),
// the others within the band.
float GetNewBotThinkTime(int difficultyLevel, RandomSource& random);

}  // namespace match::rules
