#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace services {

// Durations counted in buckets fine enough for a relay's percentiles and cheap enough
// to add to on every frame: 1 us wide below 1 ms, 10 us below 10 ms, 100 us below
// 100 ms, and one bucket for everything longer.
class TimeHistogram {
 public:
  void Add(std::chrono::nanoseconds duration);
  std::uint64_t count() const { return count_; }
  // The upper edge, in microseconds, of the bucket holding the p-th fraction (0 to 1)
  // of the durations; 0 when there are none. The last bucket reports the longest seen.
  double PercentileMicros(double p) const;
  double MaxMicros() const { return static_cast<double>(maxNanos_) / 1000.0; }

 private:
  static constexpr std::size_t kBuckets = 1000 + 900 + 900 + 1;
  std::array<std::uint32_t, kBuckets> buckets_{};
  std::uint64_t count_ = 0;
  std::int64_t maxNanos_ = 0;
};

}  // namespace services
