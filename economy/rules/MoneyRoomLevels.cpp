#include "economy/rules/MoneyRoomLevels.h"

#include <algorithm>
#include <limits>

namespace economy {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// A table typed in by hand may hold sizes whose money does not fit; the sums
// stop at the ends of the range instead of wrapping round.
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (!__builtin_mul_overflow(a, b, &result)) return result;
  return (a < 0) == (b < 0) ? kMax : kMin;
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (!__builtin_add_overflow(a, b, &result)) return result;
  return b > 0 ? kMax : kMin;
}

}  // namespace

MoneyRoomLevels::MoneyRoomLevels(std::vector<MoneyRoomLevel> rows) : rows_(std::move(rows)) {
  if (rows_.empty()) rows_.push_back(MoneyRoomLevel{});
  std::int64_t total = 0;
  std::int64_t previousVolume = 0;
  for (const MoneyRoomLevel& row : rows_) {
    const std::int64_t added = row.Volume() - previousVolume;
    total = SaturatingAdd(total, SaturatingMul(added, row.packSize));
    capacity_.push_back(total);
    previousVolume = row.Volume();
  }
}

int MoneyRoomLevels::Clamp(int d) const { return std::clamp(d, 0, Count() - 1); }

const MoneyRoomLevel& MoneyRoomLevels::Row(int d) const { return rows_[static_cast<std::size_t>(Clamp(d))]; }

std::int64_t MoneyRoomLevels::GetCumulativeCapacity(int d) const {
  if (d < 0) return 0;
  return capacity_[static_cast<std::size_t>(Clamp(d))];
}

LevelDimensions MoneyRoomLevels::ResolveDimensions(std::int64_t netWorth) const {
  int d = 0;
  while (d < Count() - 1 && GetCumulativeCapacity(d) <= netWorth) ++d;
  return GetDimensionsForLevel(d);
}

LevelDimensions MoneyRoomLevels::GetDimensionsForLevel(int d) const {
  const int clamped = Clamp(d);
  const MoneyRoomLevel& row = Row(clamped);
  return {row.w, row.h, row.l, std::max<std::int64_t>(1, row.packSize), clamped};
}

float MoneyRoomLevels::GetCameraScale(int d) const { return Row(d).cameraScale; }

int MoneyRoomLevels::ZoneOf(int x, int z) const {
  for (int i = 0; i < Count(); ++i) {
    if (x < Row(i).w && z < Row(i).l) return i;
  }
  return Count() - 1;
}

std::int64_t MoneyRoomLevels::PacksFor(int d, std::int64_t amount) const {
  // An amount the lower levels already hold is counted on their grids.
  int level = Clamp(d);
  while (level > 0 && amount < GetCumulativeCapacity(level - 1)) --level;
  const std::int64_t below = level > 0 ? Row(level - 1).Volume() : 0;
  const std::int64_t above = amount - GetCumulativeCapacity(level - 1);
  if (above <= 0) return below;
  return SaturatingAdd(below, above / GetDimensionsForLevel(level).packSize);
}

}  // namespace economy
