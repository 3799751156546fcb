/*
 * Looks up flag ids in a plain list, by the saved country, by a given code or at random. The
 * saved-country lookup reads the preference anew on each call and goes through the lookup by code.
 */
#include "progression/FlagData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "shell/GameSystem.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

constexpr const char* Tag = "FlagData";

std::string NoFlag() {
  engine::Log::Error("the flag table holds no flag", Tag);
  return {};
}

}  // namespace

FlagData FlagData::Defaults() {
  return {{"US", "GB", "FR", "DE", "ES", "IT", "BR", "PT", "RU", "JP", "CN",
           "TW", "KR", "ID", "IN", "CA", "MX", "TR", "PL", "NL", "SE", "AU"}};
}

std::string FlagData::GetFlag() const {
  return GetFlag(shell::Prefs().GetString(shell::GameSystem::PlayerCountryKey, ""));
}

std::string FlagData::GetFlag(std::string_view countryName) const {
  if (Flags.empty()) return NoFlag();
  const auto match = std::find(Flags.begin(), Flags.end(), countryName);
  // With the default table "FR" gives "FR", while "CH" is not in it and gives the first entry,
  // "US".
  return match != Flags.end() ? *match : Flags.front();
}

std::string FlagData::GetRandomFlag() const {
  if (Flags.empty()) return NoFlag();
  return Flags[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Flags.size())))];
}

}  // namespace progression
