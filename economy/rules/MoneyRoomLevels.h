#pragma once

#include <cstdint>
#include <vector>

#include "economy/rules/MoneyRoomLevel.h"

namespace economy {

// The level table of the money box and the arithmetic on it. A level holds
// the money of every level below it plus one pack size per pack it adds, so
// an amount maps to exactly one level and one number of packs.
class MoneyRoomLevels {
 public:
  // An empty table gets one default level, so every query has a row to read.
  explicit MoneyRoomLevels(std::vector<MoneyRoomLevel> rows);

  int Count() const { return static_cast<int>(rows_.size()); }
  // Row d, clamped to the table.
  const MoneyRoomLevel& Row(int d) const;

  // Money held by the box once levels 0..d are full; 0 below level 0. Pack
  // sizes count as written here, even when not positive.
  std::int64_t GetCumulativeCapacity(int d) const;
  // The first level whose capacity is above the amount (the last one at most).
  LevelDimensions ResolveDimensions(std::int64_t netWorth) const;
  LevelDimensions GetDimensionsForLevel(int d) const;
  float GetCameraScale(int d) const;
  // The first level whose footprint holds the cell, else the last: its pack look
  // colours the column.
  int ZoneOf(int x, int z) const;
  // Packs standing for `amount` on a grid of level d: every pack of the levels
  // below, then one per whole pack size above their capacity. A function of the
  // amount alone, so the box looks the same however the amount was reached.
  std::int64_t PacksFor(int d, std::int64_t amount) const;

 private:
  int Clamp(int d) const;

  std::vector<MoneyRoomLevel> rows_;
  std::vector<std::int64_t> capacity_;
};

}  // namespace economy
