/*
 * Loads the shipped level recipes and bot settings once per test process and hands out references
 * to them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/rules/LevelRecipes.h"
#include "match/rules/BotSettings.h"

namespace match::rules::testing {

// An unset or empty ZELVANOR_ASSETS falls back to assets under the working directory, as in
// assets/bot.json.
inline std::string AssetPath(const std::string& name) {
  const char* assets = std::getenv("ZELVANOR_ASSETS");
  return std::string(assets && *assets ? assets : "assets") + "/" + name;
}

// The game's own level recipes and bot settings from assets/.
inline const board::LevelRecipes& GameRecipes() {
  // The static keeps the returned reference valid after the call.
  static const auto recipes = board::LevelRecipes::Load(AssetPath("levels.json"));
  EXPECT_TRUE(recipes.ok()) << (recipes ? "" : recipes.error().message);
  return recipes.value();
}

inline const BotSettings& GameBotSettings() {
  static const auto settings = BotSettings::Load(AssetPath("bot.json"));
  EXPECT_TRUE(settings.ok()) << (settings ? "" : settings.error().message);
  return settings.value();
}

}  // namespace match::rules::testing
