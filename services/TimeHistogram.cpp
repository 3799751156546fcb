/*
 * Sorts durations into fixed buckets and reads percentiles back by walking the counts upwards.
 * BucketOf and UpperEdgeMicros must describe the same layout, or percentiles come out wrong.
 */
#include "services/TimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace services {

namespace {

// Needs a value of at least 0, which Add ensures. 1234 us goes to 1000 + 234 / 10 = bucket 1023,
// whose upper edge is 1240 us.
std::size_t BucketOf(std::int64_t micros) {
  if (micros < 1000) return static_cast<std::size_t>(micros);
  if (micros < 10000) return 1000 + static_cast<std::size_t>((micros - 1000) / 10);
  if (micros < 100000) return 1900 + static_cast<std::size_t>((micros - 10000) / 100);
  return 2800;
}

double UpperEdgeMicros(std::size_t bucket) {
  if (bucket < 1000) return static_cast<double>(bucket + 1);
  if (bucket < 1900) return 1000.0 + 10.0 * static_cast<double>(bucket - 1000 + 1);
  return 10000.0 + 100.0 * static_cast<double>(bucket - 1900 + 1);
}

}  // namespace

void TimeHistogram::Add(std::chrono::nanoseconds duration) {
  const std::int64_t nanos = std::max<std::int64_t>(0, duration.count());
  ++buckets_[BucketOf(nanos / 1000)];
  ++count_;
  maxNanos_ = std::max(maxNanos_, nanos);
}

double TimeHistogram::PercentileMicros(double p) const {
  if (count_ == 0) return 0;
  // The rank of the p-th duration, counting from 1: the median of 1..100 is the 50th.
  const auto rank = std::max<std::uint64_t>(
      1, static_cast<std::uint64_t>(std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(count_))));
  std::uint64_t seen = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    seen += buckets_[b];
    // Capped by the longest seen, so a lone 1234 us duration reports 1234, not its bucket's edge
    // of 1240.
    if (seen >= rank) return b + 1 == kBuckets ? MaxMicros() : std::min(UpperEdgeMicros(b), MaxMicros());
  }
  return MaxMicros();
}

}  // namespace services
