#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "economy/rules/MoneyRoomLevel.h"

namespace engine {
class Material;
}

namespace economy {

// One row of the money room's level table, with the look of its packs.
struct MoneyRoomScaleSetting {
  int w = 1;
  int l = 1;
  int h = 1;
  float cameraScale = 1.0f;
  int packSize = 1;
  std::shared_ptr<engine::Material> packMaterial;

  MoneyRoomLevel Level() const { return {w, l, h, cameraScale, packSize}; }

  // The table of the built-in resource (assets/money-room.json). A table that
  // cannot be read is logged with its file and field, and the room gets one
  // plain level instead, so it still shows the net worth.
  static std::vector<MoneyRoomScaleSetting> Load(std::string_view resource = "money-room.json");
  static std::vector<MoneyRoomScaleSetting> Fallback();
  static std::vector<MoneyRoomLevel> Levels(const std::vector<MoneyRoomScaleSetting>& settings);
};

}  // namespace economy
