/*
 * Answers level questions from one table and picks the material of a column by its grid cell. The
 * table is built once from the scale settings, and the dimension, capacity and camera getters only
 * pass their calls on to it.
 */
#include "economy/moneyroom/MoneyRoomStrategyBase.h"

#include <algorithm>
#include <utility>

#include "economy/moneyroom/MoneyRoomPack.h"
#include "economy/moneyroom/MoneyRoomWalls.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace economy {

// The level table reads the scaleSettings member, because the parameter has already been moved
// from; this relies on scaleSettings being declared before _levels.
MoneyRoomStrategyBase::MoneyRoomStrategyBase(std::vector<MoneyRoomScaleSetting> settings,
                                             engine::Ref<MoneyRoomWalls> walls)
    : scaleSettings(std::move(settings)),
      _levels(MoneyRoomScaleSetting::Levels(scaleSettings)),
      _walls(std::move(walls)) {}

LevelDimensions MoneyRoomStrategyBase::ResolveDimensions(std::int64_t totalNetWorth) const {
  return _levels.ResolveDimensions(totalNetWorth);
}

LevelDimensions MoneyRoomStrategyBase::GetDimensionsForLevel(int dimI) const {
  return _levels.GetDimensionsForLevel(dimI);
}

std::int64_t MoneyRoomStrategyBase::GetCumulativeCapacity(int dimI) const {
  return _levels.GetCumulativeCapacity(dimI);
}

float MoneyRoomStrategyBase::GetCameraScale(int dimI) const { return _levels.GetCameraScale(dimI); }

void MoneyRoomStrategyBase::ApplyPackMaterial(MoneyRoomPack& pack, int cellX, int cellY) {
  if (scaleSettings.empty() || pack.transform().childCount() == 0) return;
  auto* renderer = pack.transform().GetChild(0).gameObject().GetComponent<engine::Renderer>();
  if (!renderer) return;
  // Zones past the last setting share its material: with three settings, zone 5 takes index 2. The
  // empty check above keeps size() - 1 from wrapping around.
  const auto zone = static_cast<std::size_t>(_levels.ZoneOf(cellX, cellY));
  renderer->SetSharedMaterial(scaleSettings[std::min(zone, scaleSettings.size() - 1)].packMaterial);
}

}  // namespace economy
