#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace services {

// The services' sense of time, injected so tests can move it on by hand.
using Clock = std::chrono::steady_clock;
using Now = std::function<Clock::time_point()>;
inline Now RealClock() {
  return [] { return Clock::now(); };
}

// One line per lobby and relay event. Never a token or a key.
using Log = std::function<void(const std::string&)>;

}  // namespace services
