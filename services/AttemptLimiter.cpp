/*
 * Keeps each player's allowed attempt times, oldest first, and drops those a full window old
 * before counting the rest.
 */
#include "services/AttemptLimiter.h"

namespace services {

bool AttemptLimiter::Allow(std::uint64_t player, Clock::time_point now) {
  std::deque<Clock::time_point>& times = attempts_[player];
  while (!times.empty() && now - times.front() >= window_) times.pop_front();
  if (times.size() >= limit_) return false;
  times.push_back(now);
  return true;
}

}  // namespace services
