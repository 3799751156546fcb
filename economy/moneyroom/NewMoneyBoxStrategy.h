#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "economy/moneyroom/MoneyRoomStrategyBase.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class GameObject;
class ProceduralMesh;
}  // namespace engine
namespace shell {
class PartsPool;
}

namespace economy {

class MoneyBoxDoors;

// The open box: a chest with an opening in its top under two flaps. Each new
// pack is a bill that flies in from above the screen into its column while
// the flaps stand open; bills for one column fly one after another, columns
// in parallel. Packs added at once (the first build) never fly.
//
// States: idle (flaps shut) -> filling (bills queued or flying, flaps open)
// -> the last bill lands: a deferred box resize runs and the flaps shut,
// unless the box is growing. Growing waits for filling to end.
class NewMoneyBoxStrategy final : public MoneyRoomStrategyBase {
 public:
  static constexpr float ExpandSeconds = 0.5f;
  static constexpr float HoleSeconds = 0.25f;
  static constexpr float BillRestSeconds = 1.0f;

  float flySpeedPerUnit = 0.05f;

  NewMoneyBoxStrategy(engine::Ref<engine::ProceduralMesh> box,
                      std::vector<MoneyRoomScaleSetting> scaleSettings, engine::Ref<MoneyRoomWalls> walls,
                      engine::Ref<shell::PartsPool> flyingBillsPool);

  void ApplyBoxSize(int w, int h, int l, int dimI, bool immediate) override;
  engine::Routine AnimateExpand(int w, int h, int l, int dimI) override;
  void OnPackAdded(engine::Component& runner, MoneyRoomPack& pack, int height, bool isImmediate) override;
  void Settle() override;

  bool IsFilling() const { return _isFilling; }
  bool IsExpanding() const { return _isExpanding; }
  std::size_t FlyingColumns() const { return _flyingPacks.size(); }

  // The colour of the band a pack's top reaches at `height` in its column's
  // material (white without one).
  static engine::Color BandColor(const MoneyRoomPack& pack, int height);

 private:
  using Column = engine::Ref<MoneyRoomPack>;
  // Bills waiting for one column, and the height its last queued bill brings.
  struct Queue {
    Column pack;
    std::deque<int> heights;
    int last = 0;
  };

  void ResizeNow(int w, int h, int l, bool immediate);
  void RebuildBox();
  engine::Routine Flight(engine::Component& runner, Column pack);
  engine::Routine OpenHole(float width, float length);
  engine::Routine BillFlight(engine::Component& runner, Column pack, int height);
  engine::Routine BillReturn(engine::Ref<engine::GameObject> bill);
  void EndFilling();
  void KillHoleTweens();
  static void ColorBill(engine::GameObject& bill, engine::Color color);

  engine::Ref<engine::ProceduralMesh> _box;
  engine::Ref<shell::PartsPool> _bills;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<MoneyBoxDoors> _doors;
  std::map<const MoneyRoomPack*, Queue> _pendingHeights;
  std::set<const MoneyRoomPack*> _flyingPacks;
  float _openHoleWidth = 0;
  float _openHoleLength = 0;
  std::function<void()> _pendingBoxResize;
  bool _isFilling = false;
  bool _isExpanding = false;
  engine::Tween _holeWidthTween;
  engine::Tween _holeLengthTween;
};

}  // namespace economy
