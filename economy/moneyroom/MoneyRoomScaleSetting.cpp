#include "economy/moneyroom/MoneyRoomScaleSetting.h"

#include <string>

#include "economy/moneyroom/MoneyRoomLook.h"
#include "economy/rules/MoneyRoomTable.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace economy {

std::vector<MoneyRoomScaleSetting> MoneyRoomScaleSetting::Load(std::string_view resource) {
  const auto text = engine::Resources::LoadText(resource);
  if (!text.ok()) {
    engine::Log::Error(text.error().message, "MoneyRoomMgr");
    return Fallback();
  }
  const auto rows = MoneyRoomTable::Parse(text.value(), resource);
  if (!rows.ok()) {
    engine::Log::Error(rows.error().message, "MoneyRoomMgr");
    return Fallback();
  }
  std::vector<MoneyRoomScaleSetting> settings;
  for (const MoneyRoomRow& row : rows.value()) {
    const MoneyRoomLevel& level = row.level;
    settings.push_back({level.w, level.l, level.h, level.cameraScale, level.packSize,
                        MoneyRoomLook::PackMaterial(row.packMaterial)});
  }
  return settings;
}

std::vector<MoneyRoomScaleSetting> MoneyRoomScaleSetting::Fallback() {
  return {{4, 4, 4, 1.6f, 1000, MoneyRoomLook::PackMaterial({"Notes", 0.36f, 0.79f, 0.42f, 1.0f})}};
}

std::vector<MoneyRoomLevel> MoneyRoomScaleSetting::Levels(
    const std::vector<MoneyRoomScaleSetting>& settings) {
  std::vector<MoneyRoomLevel> levels;
  levels.reserve(settings.size());
  for (const MoneyRoomScaleSetting& setting : settings) levels.push_back(setting.Level());
  return levels;
}

}  // namespace economy
