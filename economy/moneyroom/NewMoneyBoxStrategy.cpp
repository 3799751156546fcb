/*
 * Queues the heights of new packs by column and plays each queue out as bill flights. OnPackAdded
 * fills _pendingHeights and starts one Flight per column; Flight runs BillFlight for one height
 * after another, and the last column to finish calls EndFilling. Meanwhile _isFilling holds back
 * ApplyBoxSize and AnimateExpand, and _isExpanding keeps EndFilling from closing the flaps. The
 * wanted opening is kept in _openHoleWidth and _openHoleLength, so that OpenHole can use what the
 * last resize set. Settle cuts the queues short and puts the columns at their final heights.
 */
#include "economy/moneyroom/NewMoneyBoxStrategy.h"

#include <utility>

#include "economy/moneyroom/MoneyBoxDoors.h"
#include "economy/moneyroom/MoneyBoxSize.h"
#include "economy/moneyroom/MoneyRoomPack.h"
#include "economy/moneyroom/MoneyRoomWalls.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "shell/pools/PartsPool.h"

namespace economy {
namespace {

constexpr const char* kBillParts[] = {"Body", "Mark"};

// A part that is not found by name is skipped. The sparkle is not in the list, so it can still
// play while the bill itself is hidden.
void ShowBillParts(engine::GameObject& bill, bool show) {
  for (const char* name : kBillParts) {
    if (engine::Transform* part = bill.transform().Find(name)) part->gameObject().SetActive(show);
  }
}

// The sparkle is found by position, not by name: it has to be the bill's third child. With fewer
// children the bill simply has none, and callers test for null.
engine::ParticleSystem* BillSparkle(engine::GameObject& bill) {
  if (bill.transform().childCount() < 3) return nullptr;
  return bill.transform().GetChild(2).gameObject().GetComponent<engine::ParticleSystem>();
}

}  // namespace

NewMoneyBoxStrategy::NewMoneyBoxStrategy(engine::Ref<engine::ProceduralMesh> box,
                                         std::vector<MoneyRoomScaleSetting> settings,
                                         engine::Ref<MoneyRoomWalls> walls,
                                         engine::Ref<shell::PartsPool> bills)
    : MoneyRoomStrategyBase(std::move(settings), std::move(walls)),
      _box(std::move(box)),
      _bills(std::move(bills)),
      _camera(engine::Camera::main()) {
  // The flaps are looked up under the box, so without a box there are none. The member is used
  // here because the parameter has been moved from.
  if (_box) _doors = _box->GetComponentInChildren<MoneyBoxDoors>(true);
}

void NewMoneyBoxStrategy::RebuildBox() {
  if (!_box) return;
  auto& shape = _box->shape<engine::OpenTopBoxShape>();
  // The depth follows the height, so it is worked out again before every rebuild; otherwise a box
  // that grows by tween would keep the depth of its old height.
  shape.openingDepth = MoneyBoxSize::OpeningDepth(shape.size.y);
  _box->Rebuild();
}

void NewMoneyBoxStrategy::ApplyBoxSize(int w, int h, int l, int /*dimI*/, bool immediate) {
  if (_isFilling) {
    // The sizes are captured by value and a later call replaces an earlier one, so only the last
    // size asked for during a filling is applied.
    _pendingBoxResize = [this, w, h, l, immediate] { ResizeNow(w, h, l, immediate); };
    return;
  }
  ResizeNow(w, h, l, immediate);
}

void NewMoneyBoxStrategy::ResizeNow(int w, int h, int l, bool immediate) {
  // Kept in fields as well as in the shape, because OpenHole later animates towards them.
  _openHoleWidth = MoneyBoxSize::OpeningWidth(w);
  _openHoleLength = MoneyBoxSize::OpeningLength(l);
  const float height = MoneyBoxSize::Height(h);
  if (_box) {
    auto& shape = _box->shape<engine::OpenTopBoxShape>();
    shape.size = MoneyBoxSize::Outer(w, h, l);
    shape.opening = {_openHoleWidth, _openHoleLength};
    _box->SetPivotOffset(MoneyBoxSize::Pivot(height));
    RebuildBox();
    _box->transform().SetPosition(MoneyBoxSize::Position);
    if (_doors) {
      _doors->UpdateSize(_openHoleWidth, _openHoleLength, _box->transform().position().y + height);
      _doors->CloseImmediate();
    }
  }
  if (_walls) _walls->SetSize(w, h, l, immediate);
}

// Runs before new tweens take over the opening, so that an old pair does not go on pulling it to
// an earlier size.
void NewMoneyBoxStrategy::KillHoleTweens() {
  _holeWidthTween.Kill();
  _holeLengthTween.Kill();
}

engine::Routine NewMoneyBoxStrategy::AnimateExpand(int w, int h, int l, int /*dimI*/) {
  // Set before the wait, so that a filling that ends in the meantime already sees the growth and
  // leaves out its closing of the flaps.
  _isExpanding = true;
  while (_isFilling) co_await engine::NextFrame();
  KillHoleTweens();
  const float height = MoneyBoxSize::Height(h);
  _openHoleWidth = MoneyBoxSize::OpeningWidth(w);
  _openHoleLength = MoneyBoxSize::OpeningLength(l);
  if (_box) {
    const engine::Ref<engine::ProceduralMesh> box = _box;
    engine::ProceduralMesh& mesh = *_box;
    auto shape = [box]() -> engine::OpenTopBoxShape& { return box->shape<engine::OpenTopBoxShape>(); };
    // One setter serves three sides: the pointer to member picks x, y or z. Each step goes through
    // RebuildBox, because the opening's depth depends on the height.
    auto grow = [this, shape](float engine::Vector3::*side) {
      return [this, shape, side](float v) {
        shape().size.*side = v;
        RebuildBox();
      };
    };
    engine::Tweens::To<float>([shape] { return shape().size.x; }, grow(&engine::Vector3::x),
                              MoneyBoxSize::Width(w), ExpandSeconds)
        .SetTarget(mesh);
    engine::Tweens::To<float>([shape] { return shape().size.y; }, grow(&engine::Vector3::y), height,
                              ExpandSeconds)
        .SetTarget(mesh);
    engine::Tweens::To<float>([shape] { return shape().size.z; }, grow(&engine::Vector3::z),
                              MoneyBoxSize::Length(l), ExpandSeconds)
        .SetTarget(mesh);
    _holeWidthTween = engine::Tweens::To<float>([shape] { return shape().opening.x; },
                                                [this, shape](float v) {
                                                  shape().opening.x = v;
                                                  RebuildBox();
                                                },
                                                _openHoleWidth, ExpandSeconds)
                          .SetTarget(mesh);
    _holeLengthTween = engine::Tweens::To<float>([shape] { return shape().opening.y; },
                                                 [this, shape](float v) {
                                                   shape().opening.y = v;
                                                   RebuildBox();
                                                 },
                                                 _openHoleLength, ExpandSeconds)
                           .SetTarget(mesh);
    // The pivot goes to half the new height, so a height of 3 ends at 1.5. This setter does not
    // rebuild; the tweens of the sides and the rebuild after the wait do.
    engine::Tweens::To<float>([box] { return box->pivotOffset().y; },
                              [box](float v) {
                                box->SetPivotOffset({0, v, 0});
                              },
                              height / 2, ExpandSeconds)
        .SetTarget(mesh);
  }
  co_await engine::Wait(ExpandSeconds);
  if (_box) {
    // The wait is for a fixed time and not for the tweens, so this rebuild takes in values set
    // after the last one. The flaps are then fitted to the opening the shape really has.
    RebuildBox();
    if (_doors) {
      const engine::Vector2 opening = _box->shape<engine::OpenTopBoxShape>().opening;
      _doors->UpdateSize(opening.x, opening.y, _box->transform().position().y + height);
    }
  }
  _isExpanding = false;
}

void NewMoneyBoxStrategy::OnPackAdded(engine::Component& runner, MoneyRoomPack& pack, int height,
                                      bool isImmediate) {
  // Without a pool there is nothing to fly, so the pack is treated like an immediate one and the
  // column goes straight to its height.
  if (isImmediate || !_bills) {
    if (!pack.gameObject().activeSelf()) pack.gameObject().SetActive(true);
    pack.Init(height, true);
    return;
  }
  // The first pack of a column creates its queue. If 3, 4 and 5 are added before a flight takes
  // one, heights holds all three in that order and last is 5, the height Settle jumps to.
  Queue& queue = _pendingHeights[&pack];
  queue.pack = &pack;
  queue.heights.push_back(height);
  queue.last = height;
  _isFilling = true;
  // A new column shows with its first bill.
  if (height == 1) pack.transform().SetLocalScale(engine::Vector3::zero());
  // A column that is already flying gets no second routine; its running Flight finds the new
  // height in the queue.
  if (!_flyingPacks.contains(&pack)) runner.StartRoutine(Flight(runner, Column(&pack)));
}

engine::Routine NewMoneyBoxStrategy::Flight(engine::Component& runner, Column pack) {
  const MoneyRoomPack* key = pack.Get();
  // Has to be read before the insert below. Only the column that starts a filling waits for the
  // hole; those that join later start their bills straight away.
  const bool firstToFly = _flyingPacks.empty();
  _flyingPacks.insert(key);
  if (firstToFly) co_await OpenHole(_openHoleWidth, _openHoleLength);
  while (pack) {
    // Looked up afresh for each bill, because the map can change during the flight: once Settle
    // has cleared it, a flight that resumes finds no queue and stops.
    auto queue = _pendingHeights.find(key);
    if (queue == _pendingHeights.end() || queue->second.heights.empty()) break;
    const int height = queue->second.heights.front();
    queue->second.heights.pop_front();
    co_await BillFlight(runner, pack, height);
  }
  // The key serves only as an identity and is not dereferenced, so the entries can be removed even
  // when the column itself is gone.
  _pendingHeights.erase(key);
  _flyingPacks.erase(key);
  if (_flyingPacks.empty()) EndFilling();
}

void NewMoneyBoxStrategy::EndFilling() {
  // The exchange empties the slot before the call, so a resize runs once. It calls ResizeNow
  // directly and is therefore not deferred again, although _isFilling is still true here.
  if (auto resize = std::exchange(_pendingBoxResize, nullptr)) resize();
  _isFilling = false;
  if (!_isExpanding && _doors) _doors->Close();
}

engine::Routine NewMoneyBoxStrategy::OpenHole(float width, float length) {
  engine::Log::Info("animate hole");
  KillHoleTweens();
  if (!_box) co_return;
  const engine::Ref<engine::ProceduralMesh> box = _box;
  auto shape = [box]() -> engine::OpenTopBoxShape& { return box->shape<engine::OpenTopBoxShape>(); };
  _holeWidthTween = engine::Tweens::To<float>([shape] { return shape().opening.x; },
                                              [this, shape](float v) {
                                                shape().opening.x = v;
                                                RebuildBox();
                                              },
                                              width, HoleSeconds)
                        .SetTarget(*_box);
  _holeLengthTween = engine::Tweens::To<float>([shape] { return shape().opening.y; },
                                               [this, shape](float v) {
                                                 shape().opening.y = v;
                                                 RebuildBox();
                                               },
                                               length, HoleSeconds)
                         .SetTarget(*_box);
  if (_doors) _doors->Open();
  // Both tweens last HoleSeconds, so waiting for one of them covers the pair.
  co_await _holeLengthTween;
}

engine::Routine NewMoneyBoxStrategy::BillFlight(engine::Component& runner, Column pack, int height) {
  if (height == 1) pack->transform().SetLocalScale(engine::Vector3::zero());
  // With no bill to be had the flight is skipped, and the column still gets its height below.
  engine::GameObject* bill = _bills ? _bills->GetPart() : nullptr;
  if (bill) {
    // The bill becomes a sibling of the column and not its child, so the zero scale of a new
    // column does not shrink it.
    bill->transform().SetParent(pack->transform().parent());
    // The bill lands where its pack will lie: height 1 at the column's origin, height 4 three
    // packs up. At height 1 the local point is zero, so the column's zero scale does not matter.
    const engine::Vector3 target =
        pack->transform().TransformPoint({0, static_cast<float>(height - 1) * MoneyRoomPack::PackHeight, 0});
    engine::Vector3 start = target + engine::Vector3{0, 6, 0};
    if (_camera) {
      // Above the top edge of the view, somewhere across its middle.
      const float x = engine::Random::Range(0.2f, 0.8f);
      const float y = engine::Random::Range(1.1f, 1.5f);
      const float depth = engine::Vector3::Distance(_camera->transform().position(), target);
      start = _camera->ViewportToWorldPoint({x, y, depth});
    }
    bill->transform().SetPosition(start);
    bill->SetActive(true);
    ColorBill(*bill, BandColor(*pack, height));
    // The speed is in seconds per unit: the fallback start 6 units up takes 6 x 0.05 = 0.3 s.
    const float seconds = engine::Vector3::Distance(start, target) * flySpeedPerUnit;
    co_await engine::DoMove(bill->transform(), target, seconds).SetEase(engine::Ease::InQuad);
  }
  // The column may have been destroyed during the flight, so it is tested again before use.
  if (!pack) co_return;
  if (height == 1) pack->transform().SetLocalScale(engine::Vector3::one());
  pack->Init(height, true);
  // Runs as a routine of its own, so that the column's next bill does not wait out this one's
  // rest.
  if (bill) runner.StartRoutine(BillReturn(bill));
}

engine::Routine NewMoneyBoxStrategy::BillReturn(engine::Ref<engine::GameObject> bill) {
  // The bill stays active but unseen for BillRestSeconds, which gives the sparkle time to play
  // where it landed.
  ShowBillParts(*bill, false);
  if (engine::ParticleSystem* sparkle = BillSparkle(*bill)) sparkle->Play();
  co_await engine::Wait(BillRestSeconds);
  if (!bill) co_return;
  // Deactivated, the bill goes back to its pool; whole again for its next flight.
  bill->SetActive(false);
  ShowBillParts(*bill, true);
}

void NewMoneyBoxStrategy::Settle() {
  for (auto& [key, queue] : _pendingHeights) {
    if (!queue.pack) continue;
    // A column still waiting for its first bill has zero scale and would stay invisible without
    // this.
    queue.pack->transform().SetLocalScale(engine::Vector3::one());
    queue.pack->Init(queue.last, true);
  }
  _pendingHeights.clear();
  _flyingPacks.clear();
  KillHoleTweens();
  if (_bills) {
    for (const auto& bill : _bills->GetActive()) {
      if (!bill) continue;
      // Ends the move first, so that it does not go on shifting a bill that is back in the pool.
      engine::Tweens::Kill(&bill->transform());
      bill->SetActive(false);
      ShowBillParts(*bill, true);
    }
  }
  if (auto resize = std::exchange(_pendingBoxResize, nullptr)) resize();
  _isFilling = false;
  _isExpanding = false;
  if (_doors) _doors->CloseImmediate();
}

engine::Color NewMoneyBoxStrategy::BandColor(const MoneyRoomPack& pack, int height) {
  if (pack.transform().childCount() == 0) return engine::Color::white();
  const auto* renderer = pack.transform().GetChild(0).gameObject().GetComponent<engine::Renderer>();
  if (!renderer || !renderer->sharedMaterial()) return engine::Color::white();
  const engine::Material& material = *renderer->sharedMaterial();
  const float top = static_cast<float>(height) * MoneyRoomPack::PackHeight + 2;
  // The first cut above the top decides, which relies on the cuts rising from 1 to 5: a top
  // between _CutY2 and _CutY3 gets _C2. A top equal to a cut belongs to the band above it.
  for (int band = 1; band <= 5; ++band) {
    if (top < material.GetFloat("_CutY" + std::to_string(band)))
      return material.GetColor("_C" + std::to_string(band - 1));
  }
  return material.GetColor("_C5");
}

void NewMoneyBoxStrategy::ColorBill(engine::GameObject& bill, engine::Color color) {
  for (engine::MeshRenderer* renderer : bill.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    engine::Material& own = renderer->material();
    // Both names are set, so the colour arrives whichever of the two the shader reads.
    own.SetColor("_BaseColor", color);
    own.SetColor("_Color", color);
    own.DisableKeyword("_EMISSION");
  }
  if (engine::ParticleSystem* sparkle = BillSparkle(bill)) sparkle->SetStartColor(color);
}

}  // namespace economy
