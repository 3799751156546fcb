/*
 * Sizes the closed box around the columns and lets packs appear in place. ApplyBoxSize sets shape,
 * pivot and platform in one go, while AnimateExpand tweens the same shape and pivot and leaves the
 * platform alone. No filling state is kept, so a resize is never put off.
 */
#include "economy/moneyroom/NewMoneyRoomStrategy.h"

#include <utility>

#include "economy/moneyroom/MoneyBoxSize.h"
#include "economy/moneyroom/MoneyRoomPack.h"
#include "economy/moneyroom/MoneyRoomWalls.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace economy {

NewMoneyRoomStrategy::NewMoneyRoomStrategy(engine::Ref<engine::ProceduralMesh> box,
                                           std::vector<MoneyRoomScaleSetting> settings,
                                           engine::Ref<MoneyRoomWalls> walls)
    : MoneyRoomStrategyBase(std::move(settings), std::move(walls)), _box(std::move(box)) {}

void NewMoneyRoomStrategy::ApplyBoxSize(int w, int h, int l, int /*dimI*/, bool immediate) {
  if (_box) {
    auto& shape = _box->shape<engine::ChamferBoxShape>();
    shape.size = MoneyBoxSize::Outer(w, h, l);
    // The pivot is taken from the height just stored in the shape, so the two agree when the mesh
    // is rebuilt.
    _box->SetPivotOffset(MoneyBoxSize::Pivot(shape.size.y));
    _box->Rebuild();
    _box->transform().SetPosition(MoneyBoxSize::Position);
  }
  if (_walls) _walls->SetSize(w, h, l, immediate);
}

engine::Routine NewMoneyRoomStrategy::AnimateExpand(int w, int h, int l, int /*dimI*/) {
  if (_box) {
    // The tweens hold their own reference to the box and do not capture the strategy, so their
    // setters do not depend on it.
    const engine::Ref<engine::ProceduralMesh> box = _box;
    engine::ProceduralMesh& mesh = *_box;
    // Fetches the size anew at each step instead of keeping a reference into the shape.
    auto size = [box]() -> engine::Vector3& { return box->shape<engine::ChamferBoxShape>().size; };
    const float height = MoneyBoxSize::Height(h);
    // Only the width's tween rebuilds: the four run together, so each of its
    // rebuilds takes the other three along.
    engine::Tweens::To<float>([size] { return size().x; },
                              [box, size](float v) {
                                size().x = v;
                                box->Rebuild();
                              },
                              MoneyBoxSize::Width(w), ExpandSeconds)
        .SetTarget(mesh);
    engine::Tweens::To<float>([size] { return size().y; }, [size](float v) { size().y = v; }, height,
                              ExpandSeconds)
        .SetTarget(mesh);
    engine::Tweens::To<float>([size] { return size().z; }, [size](float v) { size().z = v; },
                              MoneyBoxSize::Length(l), ExpandSeconds)
        .SetTarget(mesh);
    // Ends at half the height: a box 3 high gets a pivot offset of 1.5.
    engine::Tweens::To<float>([box] { return box->pivotOffset().y; },
                              [box](float v) {
                                box->SetPivotOffset({0, v, 0});
                              },
                              height / 2, ExpandSeconds)
        .SetTarget(mesh);
  }
  co_await engine::Wait(ExpandSeconds);
  // The width's last rebuild may have come before the others' last values.
  if (_box) _box->Rebuild();
}

void NewMoneyRoomStrategy::OnPackAdded(engine::Component& /*runner*/, MoneyRoomPack& pack, int height,
                                       bool isImmediate) {
  // The column is switched on before Init, which is told whether to show the height at once.
  if (!pack.gameObject().activeSelf()) pack.gameObject().SetActive(true);
  pack.Init(height, isImmediate);
}

}  // namespace economy
