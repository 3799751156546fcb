/*
 * Keeps one process-wide clock behind a mutex and implements the machine's own. Current returns a
 * shared_ptr, so a caller's clock stays alive even when Set replaces it meanwhile.
 */
#include "engine/text/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

std::mutex clockMutex;
// Returns the slot itself, so callers hold clockMutex while they use the reference.
std::shared_ptr<const WallClock>& Slot() {
  static std::shared_ptr<const WallClock> clock = std::make_shared<SystemWallClock>();
  return clock;
}

}  // namespace

std::shared_ptr<const WallClock> WallClock::Current() {
  std::lock_guard lock(clockMutex);
  return Slot();
}

void WallClock::Set(std::shared_ptr<const WallClock> clock) {
  std::lock_guard lock(clockMutex);
  Slot() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

int64_t SystemWallClock::UtcNowTicks() const {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

TimeSpan SystemWallClock::UtcOffset(int64_t utcTicks) const {
  const std::time_t seconds =
      static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond);
  std::tm local{};
  // localtime_r fills the caller's struct, so concurrent calls do not share a static buffer.
  if (localtime_r(&seconds, &local) == nullptr) return TimeSpan();
  return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

}  // namespace engine
