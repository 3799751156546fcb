#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace progression {

// The rules of the lava tower run, on plain tick counts (100 ns since year 1, UTC):
// a run of 7 levels must be climbed within 60 minutes of its start, and the next run
// may start 24 hours after the last one started, whatever its end.
struct LavaChallengeRules {
  static constexpr int UnlockLevel = 20;
  static constexpr int Levels = 7;
  static constexpr int Players = 100;
  static constexpr int RewardCoins = 166;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t PassTicks = 60 * TicksPerMinute;
  static constexpr std::int64_t CooldownTicks = 1440 * TicksPerMinute;

  // Players still on the tower after `levelsPassed` levels; 100 for any other count.
  static int PlayersLeft(int levelsPassed);

  // The saved start time: its tick count, 0 for never. Text that is not a whole
  // decimal count of ticks (or a negative one) reads as none: the caller treats the
  // run as never started rather than as one started at some made-up moment.
  static std::optional<std::int64_t> ReadStartTicks(std::string_view text);

  // A level the run cannot be in (below 0, or 7 and past: the run is over).
  static bool IsOver(int level) { return level >= Levels; }
  static bool IsValidLevel(int level) { return level >= 0 && level <= Levels; }

  static bool IsLavaEnabled(int playerLevel) { return playerLevel >= UnlockLevel; }
  // The run's 60 minutes are past.
  static bool IsTimedOut(std::int64_t startTicks, std::int64_t nowTicks) {
    return nowTicks > startTicks + PassTicks;
  }
  // No cooldown while a run is active or when none was ever started.
  static bool IsCoolDownActive(bool active, std::int64_t startTicks, std::int64_t nowTicks) {
    if (active || startTicks == 0) return false;
    return startTicks + CooldownTicks > nowTicks;
  }
  static std::int64_t RunTimeLeft(std::int64_t startTicks, std::int64_t nowTicks) {
    return startTicks + PassTicks - nowTicks;
  }
  static std::int64_t CoolDownLeft(std::int64_t startTicks, std::int64_t nowTicks) {
    return startTicks + CooldownTicks - nowTicks;
  }

  // A span's minutes and seconds, "mm:ss" (the run timer), and its hours, minutes
  // and seconds, "hh:mm:ss" (the cooldown), each part two digits. A span already
  // over shows as zero.
  static std::string MinutesSeconds(std::int64_t spanTicks);
  static std::string HoursMinutesSeconds(std::int64_t spanTicks);

  // What the entry button shows, tested in this order.
  enum class EntryState { Hidden, RunActive, CoolDown, Ready };
  static EntryState Entry(int playerLevel, bool active, bool coolDown);
};

}  // namespace progression
