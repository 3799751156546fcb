/*
 * Checks the shape, timing and clean-up of the money boxes: the closed box, the open box with its
 * two flaps and flying bills, the pack columns and the plinth. Most tests set or raise the net
 * worth, build a room through the fixture, call ReInit and then run the fixture's world frame by
 * frame, reading transforms and mesh shapes at chosen moments. The order matters: a net worth set
 * before the build is shown at once, while a gain added after it is played out over time. The last
 * three tests skip the room and drive single components on bare objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "economy/moneyroom/MoneyBoxDoors.h"
#include "economy/moneyroom/MoneyRoomPack.h"
#include "economy/moneyroom/MoneyRoomWalls.h"
#include "economy/moneyroom/NewMoneyBoxStrategy.h"
#include "economy/moneyroom/tests/MoneyRoomFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Renderer.h"
#include "engine/testing/ExpectNear.h"
#include "engine/ui/Label.h"
#include "shell/pools/PartsPool.h"

namespace economy {
namespace {

using testing::MoneyRoomFixture;

// Open and Doors dereference what they look up without a check, so they need a room from OpenRoom,
// whose switch for the open box is set before the room is built.
class MoneyBox : public MoneyRoomFixture {
 protected:
  MoneyRoomMgr& OpenRoom() { return Build(TwoLevels(), true); }
  NewMoneyBoxStrategy& Open(MoneyRoomMgr& room) {
    return *dynamic_cast<NewMoneyBoxStrategy*>(room.Strategy());
  }
  MoneyBoxDoors& Doors(MoneyRoomMgr& room) {
    return *room.newMoneyBox->GetComponentInChildren<MoneyBoxDoors>(true);
  }
  // One flap stands for both. The tests read about 0 degrees when it is shut and about 90 when it
  // is open.
  float DoorAngle(const MoneyBoxDoors& doors) { return doors.doorB->transform().eulerAngles().z; }
  int BillsInFlight(MoneyRoomMgr& room) {
    int flying = 0;
    // A pool entry counts only if it still exists and is active. The && binds tighter than the ?:,
    // so both conditions decide the 1 or 0.
    for (const auto& bill : room.flyingBillsPool->GetActive()) flying += bill && bill->activeSelf() ? 1 : 0;
    return flying;
  }
};

TEST_F(MoneyBox, TheClosedBoxIsSizedForItsLevel) {
  SetNetWorth(9'000);  // level 1: 4 x 2 cells, 2 packs high
  MoneyRoomMgr& room = Build();
  const auto& box = room.moneyBox->shape<engine::ChamferBoxShape>();
  // Cells are 0.5 wide, 0.25 high and 0.75 long, and the box adds 0.5 each way: 4 x 0.5 + 0.5 =
  // 2.5, 2 x 0.25 + 0.5 = 1.0, 2 x 0.75 + 0.5 = 2.0. The plinth below takes the bare grid, 2.0 by
  // 1.5, without that margin.
  engine::ExpectNear(box.size, {2.5f, 1.0f, 2.0f});
  engine::ExpectNear(room.moneyBox->pivotOffset(), {0, 0.5f, 0});
  engine::ExpectNear(room.moneyBox->transform().position(), {0, 2, 0});
  engine::ExpectNear(room.MoneyRoomWalls->platform->localScale(), {2.0f, 2.0f, 1.5f});
}

TEST_F(MoneyBox, TheOpenBoxHasAnOpeningTheSizeOfTheGridUnderItsFlaps) {
  MoneyRoomMgr& room = OpenRoom();  // level 0: 2 x 2 cells, 2 packs high
  const auto& box = room.newMoneyBox->shape<engine::OpenTopBoxShape>();
  engine::ExpectNear(box.size, {1.5f, 1.0f, 2.0f});
  EXPECT_FLOAT_EQ(box.opening.x, 1.0f);
  EXPECT_FLOAT_EQ(box.opening.y, 1.5f);
  EXPECT_FLOAT_EQ(box.openingDepth, 0.75f);
  MoneyBoxDoors& doors = Doors(room);
  // Each flap covers half the opening from its hinge, on the box's top at 2 + 1.
  const auto& slab = doors.doorA->shape<engine::RoundedSlabShape>();
  // Half the opening's width of 1.0 gives 0.5. The pivot offsets of 0.25 are half a flap, with
  // opposite signs, so each flap reaches inwards from its hinge at -0.5 or 0.5.
  engine::ExpectNear(slab.size, {0.5f, doors.thickness, 1.5f});
  EXPECT_FLOAT_EQ(slab.radius, 0.025f);
  engine::ExpectNear(doors.doorA->pivotOffset(), {0.25f, 0, 0});
  engine::ExpectNear(doors.doorB->pivotOffset(), {-0.25f, 0, 0});
  EXPECT_FLOAT_EQ(doors.doorA->transform().position().x, -0.5f);
  EXPECT_FLOAT_EQ(doors.doorB->transform().position().x, 0.5f);
  EXPECT_FLOAT_EQ(doors.doorA->transform().position().y, 3.0f);
}

TEST_F(MoneyBox, AFirstBuildNeverFliesBills) {
  SetNetWorth(6'000);
  MoneyRoomMgr& room = OpenRoom();
  EXPECT_EQ(PacksShown(room), 6);
  EXPECT_EQ(BillsInFlight(room), 0);
  EXPECT_FALSE(Open(room).IsFilling());
  EXPECT_NEAR(DoorAngle(Doors(room)), 0.0f, 1e-3f);
}

TEST_F(MoneyBox, BillsFlyInWhileTheFlapsStandOpenAndANewColumnShowsWithItsFirstBill) {
  MoneyRoomMgr& room = OpenRoom();
  score->AddScore(3'000);
  room.ReInit();
  world.RunFor(1.05f, Fps);  // past the pauses: the first pack is on its way
  ASSERT_TRUE(Open(room).IsFilling());
  MoneyRoomPack* corner = room.PackAt(0, 0);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->transform().localScale().y, 0.0f);  // not there until its bill lands
  world.RunFor(0.5f, Fps);
  // At about 1.55 seconds the flaps are fully up and at least one bill is still on its way.
  EXPECT_NEAR(DoorAngle(Doors(room)), 90.0f, 1.0f);
  EXPECT_GE(BillsInFlight(room), 1);
  ASSERT_TRUE(world.RunUntil([&] { return !Open(room).IsFilling(); }, 10, Fps));
  EXPECT_EQ(corner->transform().localScale().y, 1.0f);
  EXPECT_EQ(PacksShown(room), 3);
  // Filling ends when the last bill lands, but the flaps and the pool need longer, so both are
  // checked only after this extra run.
  world.RunFor(1.5f, Fps);  // the flaps shut and the bills go back to their pool
  EXPECT_NEAR(DoorAngle(Doors(room)), 0.0f, 1e-3f);
  EXPECT_EQ(BillsInFlight(room), 0);
  ASSERT_TRUE(Settle(room));
  EXPECT_EQ(room.netWorthOutput->text(), "3,000$");
}

TEST_F(MoneyBox, AResizeAskedForWhileBillsFlyWaitsForTheLastOne) {
  MoneyRoomMgr& room = OpenRoom();
  NewMoneyBoxStrategy& box = Open(room);
  score->AddScore(2'000);
  room.ReInit();
  world.RunFor(1.05f, Fps);
  ASSERT_TRUE(box.IsFilling());
  // Both calls ask for the size at once and still have to wait, because the box may not change
  // under flying bills. Had the first request been kept, the width would end at 3 x 0.5 + 0.5 =
  // 2.0 instead of the 2.5 expected below.
  box.ApplyBoxSize(3, 3, 3, 0, true);
  box.ApplyBoxSize(4, 2, 2, 1, true);  // the later request wins
  EXPECT_FLOAT_EQ(room.newMoneyBox->shape<engine::OpenTopBoxShape>().size.x, 1.5f);
  ASSERT_TRUE(world.RunUntil([&] { return !box.IsFilling(); }, 10, Fps));
  engine::ExpectNear(room.newMoneyBox->shape<engine::OpenTopBoxShape>().size, {2.5f, 1.0f, 2.0f});
}

TEST_F(MoneyBox, ALevelStepGrowsTheOpenBoxAfterTheBillsLand) {
  SetNetWorth(7'000);
  MoneyRoomMgr& room = OpenRoom();
  score->AddScore(3'000);  // 10,000: the eighth pack of level 0, then one of 2,000
  room.ReInit();
  ASSERT_TRUE(Settle(room));
  // 10,000 is past the 8,000 that level 0 holds, and the 2,000 left over make one pack of level 1,
  // hence nine packs in all.
  EXPECT_EQ(room.Grid().level(), 1);
  EXPECT_EQ(PacksShown(room), 9);
  const auto& shape = room.newMoneyBox->shape<engine::OpenTopBoxShape>();
  engine::ExpectNear(shape.size, {2.5f, 1.0f, 2.0f});
  EXPECT_FLOAT_EQ(shape.opening.x, 2.0f);
  EXPECT_FALSE(Open(room).IsExpanding());
}

TEST_F(MoneyBox, LeavingTheRoomLandsEveryBillAtOnce) {
  MoneyRoomMgr& room = OpenRoom();
  score->AddScore(5'000);
  room.ReInit();
  world.RunFor(1.1f, Fps);
  // No frame runs after this call, so everything checked below must have been finished inside it.
  room.gameObject().SetActive(false);
  EXPECT_FALSE(Open(room).IsFilling());
  EXPECT_EQ(Open(room).FlyingColumns(), 0u);
  EXPECT_EQ(PacksShown(room), 5);
  EXPECT_EQ(BillsInFlight(room), 0);
  for (int x = 0; x < 2; ++x) {
    for (int z = 0; z < 2; ++z) {
      // Five packs at two to a column need at least three of the four cells, so one cell may have
      // no column. Those that exist must be back at full height, since a column waiting for its
      // first bill is held at scale 0.
      if (MoneyRoomPack* pack = room.PackAt(x, z)) {
        EXPECT_EQ(pack->transform().localScale().y, 1.0f);
      }
    }
  }
}

TEST_F(MoneyBox, ABillTakesTheBandColourItsPackReaches) {
  engine::GameObject& column = world.CreateObject("Column");
  auto& pack = column.AddComponent<MoneyRoomPack>();
  EXPECT_EQ(NewMoneyBoxStrategy::BandColor(pack, 1), engine::Color::white());  // no renderer
  engine::GameObject& body = world.CreateObject("Body", &column.transform());
  auto& renderer = body.AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(NewMoneyBoxStrategy::BandColor(pack, 1), engine::Color::white());  // no material
  auto material = engine::Material::Create("Bands");
  const engine::Color bands[] = {engine::Color::red(),    engine::Color::green(), engine::Color::blue(),
                                 engine::Color::yellow(), engine::Color::gray(),  engine::Color::black()};
  for (int i = 0; i < 6; ++i) material->SetColor("_C" + std::to_string(i), bands[i]);
  // Five cuts at 3, 4, 5, 6 and 7 part the six colours. The first cut that lies above the pack's
  // top picks the colour, and a top beyond them all takes the last one.
  for (int i = 1; i <= 5; ++i) material->SetFloat("_CutY" + std::to_string(i), 2.0f + static_cast<float>(i));
  renderer.SetSharedMaterial(material);
  // A pack's top lies at 2 + height x 0.25.
  EXPECT_EQ(NewMoneyBoxStrategy::BandColor(pack, 1), engine::Color::red());      // 2.25 < 3
  // A top exactly on a cut belongs to the band above it, so the comparison with the cut has to be
  // strict.
  EXPECT_EQ(NewMoneyBoxStrategy::BandColor(pack, 4), engine::Color::green());    // 3.00 < 4
  EXPECT_EQ(NewMoneyBoxStrategy::BandColor(pack, 15), engine::Color::yellow());  // 5.75 < 6
  EXPECT_EQ(NewMoneyBoxStrategy::BandColor(pack, 40), engine::Color::black());   // 12 is past every cut
}

TEST_F(MoneyBox, AColumnPopsAsItsPackLands) {
  engine::GameObject& column = world.CreateObject("Column");
  auto& pack = column.AddComponent<MoneyRoomPack>();
  pack.body = &world.CreateObject("Body", &column.transform()).transform();
  pack.topMark = &world.CreateObject("TopMark", &column.transform()).transform();
  // Four packs of 0.25 stand 1.0 high, so the body's centre is at 0.5. The top mark sits 0.01
  // above the body.
  pack.Init(4, true);
  engine::ExpectNear(pack.body->localPosition(), {0, 0.5f, 0});
  engine::ExpectNear(pack.body->localScale(), {0.75f, 1.0f, 0.45f});
  engine::ExpectNear(pack.topMark->localPosition(), {0, 1.01f, 0});
  pack.Init(4, false);
  world.RunFor(0.125f, 240);  // half-way: sin(pi / 2) = 1
  // The swell is 0.15 sideways but is divided by the column's four packs upwards, giving 1.0375.
  // By 0.325 seconds the pop is over and the scale is exactly 1 again.
  engine::ExpectNear(column.transform().localScale(), {1.15f, 1 + 0.15f / 4, 1.15f}, 0.01f);
  world.RunFor(0.2f, 240);
  engine::ExpectNear(column.transform().localScale(), {1, 1, 1});
  EXPECT_FALSE(pack.IsPopping());
}

TEST_F(MoneyBox, ThePlinthGrowsInHalfASecond) {
  engine::GameObject& parent = world.CreateObject("PlatformParent");
  auto& walls = parent.AddComponent<MoneyRoomWalls>();
  walls.platform = &world.CreateObject("Platform", &parent.transform()).transform();
  walls.SetSize(2, 2, 2, true);
  engine::ExpectNear(walls.platform->localScale(), {1.0f, 2.0f, 1.5f});
  walls.SetSize(4, 3, 4, false);
  world.RunFor(0.25f, 240);
  // Half-way between widths 1.0 and 2.0 is 1.5, and between lengths 1.5 and 3.0 is 2.25. The
  // plinth's height stays 2 although the second argument rose from 2 to 3.
  engine::ExpectNear(walls.platform->localScale(), {1.5f, 2.0f, 2.25f}, 0.02f);
  world.RunFor(0.3f, 240);
  engine::ExpectNear(walls.platform->localScale(), {2.0f, 2.0f, 3.0f});
}

}  // namespace
}  // namespace economy
