/*
 * Supplies the lava challenge's player counts, reads its saved start time, formats time spans and
 * picks the state of its entry.
 */
#include "progression/rules/LavaChallengeRules.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace progression {
namespace {

// The index is the number of levels passed: 100 players at 0, 52 after two.
constexpr std::array<int, LavaChallengeRules::Levels + 1> kPlayersLeft{100, 75, 52, 40, 31, 19, 10, 6};

// The callers reduce the value below 60 or 24 first, so it fits the buffer.
std::string TwoDigits(std::int64_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
  return text;
}

}  // namespace

int LavaChallengeRules::PlayersLeft(int levelsPassed) {
  if (levelsPassed < 0 || levelsPassed > Levels) return Players;
  return kPlayersLeft[static_cast<std::size_t>(levelsPassed)];
}

std::optional<std::int64_t> LavaChallengeRules::ReadStartTicks(std::string_view text) {
  std::int64_t ticks = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, ticks);
  // The whole text must be one number: "12x" stops before the end and is refused, as are negative
  // values.
  if (text.empty() || error != std::errc() || at != end || ticks < 0) return std::nullopt;
  return ticks;
}

std::string LavaChallengeRules::MinutesSeconds(std::int64_t spanTicks) {
  const std::int64_t seconds = spanTicks > 0 ? spanTicks / TicksPerSecond : 0;
  // Whole hours are dropped: 3725 seconds shows "02:05".
  return TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

std::string LavaChallengeRules::HoursMinutesSeconds(std::int64_t spanTicks) {
  const std::int64_t seconds = spanTicks > 0 ? spanTicks / TicksPerSecond : 0;
  // Whole days are dropped: 25 hours shows "01:00:00".
  return TwoDigits(seconds / 3600 % 24) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

LavaChallengeRules::EntryState LavaChallengeRules::Entry(int playerLevel, bool active, bool coolDown) {
  if (!IsLavaEnabled(playerLevel)) return EntryState::Hidden;
  // A running challenge takes precedence over a cool-down when both are set.
  if (active) return EntryState::RunActive;
  if (coolDown) return EntryState::CoolDown;
  return EntryState::Ready;
}

}  // namespace progression
