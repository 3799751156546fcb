#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/TimeSpan.h"

namespace engine {

// The calendar clock behind DateTime::UtcNow() and DateTime::Now(): the
// machine's by default, a manual one in tests.
class WallClock {
 public:
  virtual ~WallClock() = default;
  // Ticks of 100 ns since 0001-01-01 00:00 UTC.
  virtual int64_t UtcNowTicks() const = 0;
  // The local time zone's offset from UTC at the given UTC instant.
  virtual TimeSpan UtcOffset(int64_t utcTicks) const = 0;

  static std::shared_ptr<const WallClock> Current();
  // Replaces the clock process-wide; nullptr restores the machine's.
  static void Set(std::shared_ptr<const WallClock> clock);
};

class SystemWallClock final : public WallClock {
 public:
  int64_t UtcNowTicks() const override;
  TimeSpan UtcOffset(int64_t utcTicks) const override;
};

// A clock that stands still until moved, in a fixed time zone.
class ManualWallClock final : public WallClock {
 public:
  ManualWallClock(int64_t utcTicks, TimeSpan offset = TimeSpan()) : ticks_(utcTicks), offset_(offset) {}
  int64_t UtcNowTicks() const override { return ticks_; }
  TimeSpan UtcOffset(int64_t) const override { return offset_; }
  void SetTicks(int64_t utcTicks) { ticks_ = utcTicks; }
  void Advance(TimeSpan span) { ticks_ += span.Ticks(); }
  void SetOffset(TimeSpan offset) { offset_ = offset; }

 private:
  int64_t ticks_;
  TimeSpan offset_;
};

}  // namespace engine
