#pragma once

#include <vector>

#include "economy/moneyroom/IMoneyRoomStrategy.h"
#include "economy/moneyroom/MoneyRoomScaleSetting.h"
#include "economy/rules/MoneyRoomLevels.h"
#include "engine/scene/Ref.h"

namespace economy {

class MoneyRoomWalls;

// What both box presentations share: the level table and the pack looks by zone.
class MoneyRoomStrategyBase : public IMoneyRoomStrategy {
 public:
  MoneyRoomStrategyBase(std::vector<MoneyRoomScaleSetting> scaleSettings, engine::Ref<MoneyRoomWalls> walls);

  LevelDimensions ResolveDimensions(std::int64_t totalNetWorth) const override;
  LevelDimensions GetDimensionsForLevel(int dimI) const override;
  std::int64_t GetCumulativeCapacity(int dimI) const override;
  float GetCameraScale(int dimI) const override;
  // The zone's material on the renderer of the column's first child.
  void ApplyPackMaterial(MoneyRoomPack& pack, int cellX, int cellY) override;
  void SetFillRatio(float) override {}

  const MoneyRoomLevels& levels() const { return _levels; }

 protected:
  std::vector<MoneyRoomScaleSetting> scaleSettings;
  MoneyRoomLevels _levels;
  engine::Ref<MoneyRoomWalls> _walls;
};

}  // namespace economy
