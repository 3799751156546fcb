#pragma once

#include "advertising/OrvSignalsHelper.h"

#include <atomic>
#include <chrono>

namespace advertising::testing {

// The signals' clock held at 2024-03-05T14:07:09.042Z while it lives; Advance moves it on.
class SignalsClock {
 public:
  static constexpr long long StartMillis = 1709647629042;

  SignalsClock() {
    OrvSignalsHelper::SetClock(
        [this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(millis_.load())); });
  }
  ~SignalsClock() { OrvSignalsHelper::SetClock(nullptr); }
  SignalsClock(const SignalsClock&) = delete;
  SignalsClock& operator=(const SignalsClock&) = delete;

  void Advance(long long milliseconds) { millis_ += milliseconds; }

 private:
  std::atomic<long long> millis_{StartMillis};
};

}  // namespace advertising::testing
