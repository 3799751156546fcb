#pragma once

#include <vector>

#include "economy/moneyroom/MoneyRoomStrategyBase.h"
#include "engine/scene/Ref.h"

namespace engine {
class ProceduralMesh;
}

namespace economy {

// The closed box: a glass case around the columns; each new pack makes its
// column grow in place with a short pop.
class NewMoneyRoomStrategy final : public MoneyRoomStrategyBase {
 public:
  static constexpr float ExpandSeconds = 0.5f;

  NewMoneyRoomStrategy(engine::Ref<engine::ProceduralMesh> box,
                       std::vector<MoneyRoomScaleSetting> scaleSettings, engine::Ref<MoneyRoomWalls> walls);

  void ApplyBoxSize(int w, int h, int l, int dimI, bool immediate) override;
  engine::Routine AnimateExpand(int w, int h, int l, int dimI) override;
  void OnPackAdded(engine::Component& runner, MoneyRoomPack& pack, int height, bool isImmediate) override;

 private:
  engine::Ref<engine::ProceduralMesh> _box;
};

}  // namespace economy
