#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "economy/rules/MoneyRoomLevel.h"

namespace economy {

// The look of the packs of one level, as written in the table.
struct PackLook {
  std::string name;
  float r = 1, g = 1, b = 1, a = 1;
};

struct MoneyRoomRow {
  MoneyRoomLevel level;
  PackLook packMaterial;
};

// Reads the level table of the money box (assets/money-room.json):
//
//   {"scaleSettings": [{"w": 2, "l": 2, "h": 2, "cameraScale": 1.0, "packSize": 500,
//                       "packMaterial": {"name": "Notes", "color": "#5CC96B"}}, ...]}
//
// Rows come in level order; no row may be narrower, shorter or lower than the
// one before, and each must hold more packs. Errors name the file and field.
class MoneyRoomTable {
 public:
  // Along any side of the grid. With pack sizes of 32 bits, the money of a
  // whole table then always fits in 64 bits.
  static constexpr int kMaxCells = 200;

  static base::Result<std::vector<MoneyRoomRow>> Parse(std::string_view jsonText,
                                                       std::string_view sourceName);
  static std::vector<MoneyRoomLevel> Levels(const std::vector<MoneyRoomRow>& rows);
};

}  // namespace economy
