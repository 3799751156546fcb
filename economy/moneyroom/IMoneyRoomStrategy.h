#pragma once

#include <cstdint>

#include "economy/rules/MoneyRoomLevel.h"
#include "engine/scene/Routine.h"

namespace engine {
class Component;
}

namespace economy {

class MoneyRoomPack;

// How the money box shows the room's grid: the closed glass case or the open
// chest with its flaps and flying bills. The room decides where packs go; a
// strategy sizes the box and draws each new pack.
class IMoneyRoomStrategy {
 public:
  virtual ~IMoneyRoomStrategy() = default;

  virtual LevelDimensions ResolveDimensions(std::int64_t totalNetWorth) const = 0;
  virtual void ApplyBoxSize(int w, int h, int l, int dimI, bool immediate) = 0;
  virtual void ApplyPackMaterial(MoneyRoomPack& pack, int cellX, int cellY) = 0;
  // Grows the box to a level; ends when the growth has.
  virtual engine::Routine AnimateExpand(int w, int h, int l, int dimI) = 0;
  virtual LevelDimensions GetDimensionsForLevel(int dimI) const = 0;
  virtual std::int64_t GetCumulativeCapacity(int dimI) const = 0;
  virtual float GetCameraScale(int dimI) const = 0;
  // Shows `pack` at its new count; timed effects run on `runner`.
  virtual void OnPackAdded(engine::Component& runner, MoneyRoomPack& pack, int height, bool isImmediate) = 0;
  virtual void SetFillRatio(float ratio) = 0;
  // The room is being left: whatever is still on its way lands at once.
  virtual void Settle() {}
};

}  // namespace economy
