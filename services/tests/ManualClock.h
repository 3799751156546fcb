#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "services/Clock.h"

namespace services::testing {

// A clock that moves only when a test moves it, and a log the test can read.
struct ManualClock {
  Clock::time_point now = Clock::time_point(std::chrono::hours(1000));
  Now clock() {
    return [this] { return now; };
  }
  void Advance(Clock::duration by) { now += by; }
};

struct LogLines {
  std::vector<std::string> lines;
  Log log() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

}  // namespace services::testing
