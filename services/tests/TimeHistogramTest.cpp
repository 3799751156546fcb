#include <gtest/gtest.h>

#include "services/TimeHistogram.h"

namespace services {
namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

TEST(TimeHistogram, PercentilesAreTheBucketEdgeAtTheirRank) {
  // 1..100 us, one each: the p-th is the p*100-th value, reported by its bucket's upper
  // edge (1 us wide here), so the median 50 us lies in [49, 50) and reads 50.
  TimeHistogram fine;
  for (int us = 0; us < 100; ++us) fine.Add(microseconds(us) + nanoseconds(500));
  EXPECT_EQ(fine.count(), 100u);
  struct Case {
    double p;
    double micros;
  };
  for (const Case& c : {Case{0.0, 1}, Case{0.01, 1}, Case{0.5, 50}, Case{0.99, 99}, Case{1.0, 99.5}}) {
    EXPECT_DOUBLE_EQ(fine.PercentileMicros(c.p), c.micros) << c.p;
  }
}

TEST(TimeHistogram, LongerDurationsFallInWiderBuckets) {
  // Each duration beside one of a second: the median is the duration's own bucket edge.
  struct Case {
    nanoseconds duration;
    double edge;
  };
  for (const Case& c :
       {Case{nanoseconds(500), 1}, Case{nanoseconds(-5), 1}, Case{microseconds(999), 1000},
        Case{microseconds(1000), 1010}, Case{microseconds(2345), 2350}, Case{microseconds(9999), 10000},
        Case{microseconds(10000), 10100}, Case{microseconds(43210), 43300}, Case{microseconds(99999), 100000},
        Case{microseconds(250000), 1e6}}) {  // past 100 ms: the longest seen
    TimeHistogram two;
    two.Add(c.duration);
    two.Add(std::chrono::seconds(1));
    EXPECT_DOUBLE_EQ(two.PercentileMicros(0.5), c.edge) << c.duration.count();
    EXPECT_DOUBLE_EQ(two.MaxMicros(), 1e6);
  }
  EXPECT_EQ(TimeHistogram{}.PercentileMicros(0.99), 0) << "none yet";
}

}  // namespace
}  // namespace services
