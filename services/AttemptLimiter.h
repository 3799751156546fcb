#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>

#include "services/Clock.h"

namespace services {

// At most `limit` attempts per player in any window of `window`, so join codes
// cannot be guessed by trying them one after another.
class AttemptLimiter {
 public:
  AttemptLimiter(std::size_t limit, Clock::duration window) : limit_(limit), window_(window) {}

  // Counts the attempt when it is allowed.
  bool Allow(std::uint64_t player, Clock::time_point now);

 private:
  std::size_t limit_;
  Clock::duration window_;
  std::map<std::uint64_t, std::deque<Clock::time_point>> attempts_;
};

}  // namespace services
