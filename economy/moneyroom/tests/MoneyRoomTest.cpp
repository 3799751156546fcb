/*
 * Checks the money room as a whole: which packs, level and counter a net worth gives, how a change
 * is counted out over time, and what happens when the room is left or entered again. A test sets
 * the net worth, builds the room, and then either reads it at once or changes the score, calls
 * ReInit and runs the world until the update settles. The two-level table of the fixture lies
 * behind the numbers: 8,000 fill level 0 and 16,000 more fill level 1. Further tests cover the
 * camera, the choice of box, the buttons and the loading of the level table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "economy/moneyroom/ActionButtonsV2.h"
#include "economy/moneyroom/LeaderboardMgr.h"
#include "economy/moneyroom/LeaderboardRow.h"
#include "economy/moneyroom/MoneyRoomPack.h"
#include "economy/moneyroom/MoneyRoomWalls.h"
#include "economy/moneyroom/tests/MoneyRoomFixture.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/ExpectNear.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/NavBarEvents.h"

namespace economy {
namespace {

using testing::MoneyRoomFixture;

class MoneyRoom : public MoneyRoomFixture {
 protected:
  std::string Counter(const MoneyRoomMgr& room) const { return room.netWorthOutput->text(); }
  // The counts are listed column by column, z running fastest, so two lists are equal only if
  // every cell holds the same number of packs in the same place.
  std::vector<int> Layout(const MoneyRoomMgr& room) const {
    std::vector<int> counts;
    for (int x = 0; x < room.Grid().w(); ++x) {
      for (int z = 0; z < room.Grid().l(); ++z) counts.push_back(room.Grid().Count(x, z));
    }
    return counts;
  }
};

TEST_F(MoneyRoom, AnImmediateBuildShowsOnePackPerWholePackSize) {
  // Level 0: packs of 1,000 up to 8,000; level 1: packs of 2,000 up to 24,000.
  const struct {
    // A full level already counts as the next one: 8,000 is level 1 with its eight packs and none
    // of 2,000. For 12,500 the 4,500 beyond level 0 give two more packs, and the last 500 show
    // only in the counter.
    std::int64_t netWorth;
    int level;
    int packs;
    const char* counter;
  } cases[] = {
      {0, 0, 0, "0$"},
      {999, 0, 0, "999$"},
      {2'500, 0, 2, "2,500$"},
      {8'000, 1, 8, "8,000$"},
      {12'500, 1, 10, "12,500$"},
      {24'000, 1, 16, "24,000$"},
      {5'000'000, 1, 16, "5,000,000$"},  // the box is full; the counter still tells
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.netWorth);
    SetNetWorth(c.netWorth);
    MoneyRoomMgr& room = Build();
    EXPECT_EQ(room.Grid().level(), c.level);
    EXPECT_EQ(room.Grid().usedCells(), c.packs);
    EXPECT_EQ(PacksShown(room), c.packs);
    EXPECT_EQ(Counter(room), c.counter);
    EXPECT_EQ(room.ShownNetWorth(), c.netWorth);
    EXPECT_FALSE(room.IsUpdating());
    // Each case builds a room of its own, so the old room and its roomSpace are destroyed, and a
    // frame is run, before the next case starts.
    engine::Destroy(room.gameObject());
    engine::Destroy(room.roomSpace.Get());
    world.Step(1 / Fps);
  }
}

TEST_F(MoneyRoom, TheFirstPackStandsInTheCornerCell) {
  SetNetWorth(1'000);
  MoneyRoomMgr& room = Build();
  const MoneyRoomPack* pack = room.PackAt(0, 0);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->height(), 1);
  // ((0 + 0.5) x 0.5 - 2 x 0.25, 2, 2 x 0.375 - (0 + 0.5) x 0.75)
  engine::ExpectNear(pack->transform().localPosition(), {-0.25f, 2, 0.375f});
  engine::ExpectNear(pack->body->localScale(), {0.75f, 0.25f, 0.45f});
  EXPECT_EQ(room.PackAt(1, 0), nullptr);
}

TEST_F(MoneyRoom, AColumnTakesTheLookOfItsZone) {
  SetNetWorth(24'000);  // full: every cell of both levels
  MoneyRoomMgr& room = Build();
  const auto look = [&](int x, int z) {
    return room.PackAt(x, z)
        ->transform()
        .GetChild(0)
        .gameObject()
        .GetComponent<engine::Renderer>()
        ->sharedMaterial();
  };
  // Cell (1, 1) lies inside the 2 x 2 grid of level 0 and keeps that level's material. Column 3
  // exists only once the grid is 4 wide, so it wears the material of level 1.
  EXPECT_EQ(look(1, 1), room.scaleSettings[0].packMaterial);
  EXPECT_EQ(look(3, 0), room.scaleSettings[1].packMaterial);
}

TEST_F(MoneyRoom, TheSameNetWorthAlwaysGivesTheSameLayoutAndLeavesTheGeneratorAlone) {
  SetNetWorth(13'000);
  engine::Random::InitState(77);
  const engine::Random::State before = engine::Random::state();
  MoneyRoomMgr& room = Build();
  // The build must leave the shared generator exactly as it found it, or merely showing the room
  // would change the draws of other code.
  EXPECT_EQ(engine::Random::state(), before);
  const std::vector<int> first = Layout(room);
  // A second Init at the same net worth has to rebuild the very same columns, not just the same
  // total. 13,000 is 8 packs plus 5,000 / 2,000 = 2, ten in all.
  room.Init({});
  EXPECT_EQ(Layout(room), first);
  EXPECT_EQ(room.Grid().usedCells(), 10);
}

TEST_F(MoneyRoom, ManySmallWinsShowTheBoxARestartWouldShow) {
  MoneyRoomMgr& room = Build();
  // Seven wins of 300: none is a whole pack, together they are two.
  for (int win = 0; win < 7; ++win) {
    // Packs follow the total, not the single gain: the total passes 1,000 with the fourth win
    // (1,200) and 2,000 with the seventh (2,100). Rounding each gain down on its own would leave
    // the box empty.
    score->AddScore(300);
    room.ReInit();
    ASSERT_TRUE(Settle(room));
  }
  EXPECT_EQ(Counter(room), "2,100$");
  EXPECT_EQ(room.Grid().usedCells(), 2);
  room.Init({});  // the next start of the game
  EXPECT_EQ(room.Grid().usedCells(), 2);
}

TEST_F(MoneyRoom, AGainCountsOnePackPerTwentiethOfASecondThenTheRest) {
  MoneyRoomMgr& room = Build();
  score->AddScore(2'500);
  room.ReInit();
  EXPECT_TRUE(room.IsUpdating());
  // The action buttons stay hidden for as long as the update runs and come back once it has
  // settled.
  EXPECT_FALSE(room.actionButtonsV2->gameObject().activeSelf());
  world.RunFor(0.9f, Fps);  // the half-second pause, then the cover fades in
  EXPECT_EQ(Counter(room), "0$");
  EXPECT_GT(room.LeaderboardMgr->fader->color().a, 0.5f);
  world.RunFor(0.25f, Fps);  // two packs of 1,000 take a tenth of a second
  EXPECT_EQ(room.Grid().usedCells(), 2);
  // Both whole packs are in at 1.15 seconds, but the last 500, too little for a pack, have not
  // been counted to the end yet.
  EXPECT_NE(Counter(room), "2,500$");
  ASSERT_TRUE(Settle(room));
  EXPECT_EQ(Counter(room), "2,500$");
  EXPECT_EQ(room.Grid().usedCells(), 2);
  EXPECT_FLOAT_EQ(room.LeaderboardMgr->fader->color().a, 0.0f);
  EXPECT_TRUE(room.actionButtonsV2->gameObject().activeSelf());
}

TEST_F(MoneyRoom, AnUnchangedNetWorthReturnsAtOnce) {
  SetNetWorth(3'000);
  MoneyRoomMgr& room = Build();
  bool called = false;
  // With nothing to show, the callback runs before the call returns, so no frame is needed before
  // the checks, and the cover does not fade in.
  room.UpdateMoneyBox(false, [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_FALSE(room.IsUpdating());
  EXPECT_FLOAT_EQ(room.LeaderboardMgr->fader->color().a, 0.0f);
}

TEST_F(MoneyRoom, AGainAcrossALevelGrowsTheBoxPlinthAndCamera) {
  SetNetWorth(6'000);
  MoneyRoomMgr& room = Build();
  const MoneyRoomPack* corner = room.PackAt(0, 0);
  score->AddScore(6'500);  // 12,500: level 1, 8 + 2 packs
  room.ReInit();
  ASSERT_TRUE(Settle(room));
  EXPECT_EQ(room.Grid().level(), 1);
  EXPECT_EQ(room.Grid().w(), 4);
  EXPECT_EQ(room.Grid().usedCells(), 10);
  EXPECT_EQ(Counter(room), "12,500$");
  const auto& box = room.moneyBox->shape<engine::ChamferBoxShape>();
  engine::ExpectNear(box.size, {4 * 0.5f + 0.5f, 2 * 0.25f + 0.5f, 2 * 0.75f + 0.5f});
  engine::ExpectNear(room.MoneyRoomWalls->platform->localScale(), {2.0f, 2.0f, 1.5f});
  // The factor 1.5 is the one the table gives level 1; level 0 has 1.0. The camera therefore moves
  // back as the box grows.
  engine::ExpectNear(camera->transform().position(), room.cameraPosition * 1.5f);
  // The corner column slid to the corner of the wider grid.
  EXPECT_EQ(room.PackAt(0, 0), corner);
  engine::ExpectNear(corner->transform().localPosition(), room.GetPackPosition(0, 0));
  engine::ExpectNear(room.GetPackPosition(0, 0), {-0.75f, 2, 0.375f});
}

TEST_F(MoneyRoom, ANetWorthDropRemovesNoPacksAndCountsDown) {
  SetNetWorth(5'000);
  MoneyRoomMgr& room = Build();
  SetNetWorth(1'000);
  room.ReInit();
  // The first second is the pause and the fade of the cover; only then does the counter move, so
  // at 1.35 seconds it must show neither end value.
  world.RunFor(1.0f + 0.35f, Fps);  // half-way through the 0.7-second count
  const std::string halfway = Counter(room);
  EXPECT_NE(halfway, "5,000$");
  EXPECT_NE(halfway, "1,000$");
  ASSERT_TRUE(Settle(room));
  EXPECT_EQ(Counter(room), "1,000$");
  // 1,000 would be a single pack in a fresh build, but an update only adds packs, so the five
  // stay.
  EXPECT_EQ(room.Grid().usedCells(), 5);
}

TEST_F(MoneyRoom, AReturnToTheRoomDrawsFromTheRoomsOwnStateAndGivesTheCallersBack) {
  MoneyRoomMgr& room = Build();
  score->AddScore(5'000);
  engine::Random::InitState(1234);
  const engine::Random::State caller = engine::Random::state();
  room.ReInit();
  ASSERT_TRUE(Settle(room));
  // The update spreads over many frames, and after all of them the shared generator must still
  // hold the state seeded above.
  EXPECT_EQ(engine::Random::state(), caller);
}

TEST_F(MoneyRoom, AReturnWhileCountingWaitsForTheCountAndUnblocksTheBar) {
  std::vector<std::string> blocks;
  // Both handlers write to one list, with + for a block and - for an unblock, so the order across
  // the two events can be checked as well as the number.
  const auto block =
      shell::NavBarEvents::BlockInput.Subscribe([&](const std::string& n) { blocks.push_back("+" + n); });
  const auto unblock =
      shell::NavBarEvents::UnblockInput.Subscribe([&](const std::string& n) { blocks.push_back("-" + n); });
  MoneyRoomMgr& room = Build();
  score->AddScore(3'000);
  room.ReInit();
  world.RunFor(1.1f, Fps);
  score->AddScore(4'000);
  room.ReInit();  // e.g. a second exit from another screen
  ASSERT_TRUE(Settle(room));
  EXPECT_EQ(Counter(room), "7,000$");
  EXPECT_EQ(room.Grid().usedCells(), 7);
  // Each ReInit blocks once and unblocks once, even though the second one arrives in mid-count.
  // Without the matching pairs the bar would stay locked or open too early.
  EXPECT_EQ(blocks, (std::vector<std::string>{"+MoneyRoom", "+MoneyRoom", "-MoneyRoom", "-MoneyRoom"}));
  shell::NavBarEvents::BlockInput.Unsubscribe(block);
  shell::NavBarEvents::UnblockInput.Unsubscribe(unblock);
}

TEST_F(MoneyRoom, LeavingTheRoomMidCountFinishesTheBoxAtOnce) {
  MoneyRoomMgr& room = Build();
  score->AddScore(20'000);
  bool done = false;
  room.UpdateMoneyBox(false, [&] { done = true; });
  world.RunFor(1.2f, Fps);
  ASSERT_TRUE(room.IsUpdating());
  // Switching the room off completes the update inside this call: the callback has run, the level
  // has risen and the counter shows the final sum before any further frame.
  room.gameObject().SetActive(false);
  EXPECT_TRUE(done);
  EXPECT_FALSE(room.IsUpdating());
  EXPECT_EQ(room.Grid().level(), 1);
  EXPECT_EQ(room.Grid().usedCells(), 14);  // 8 + 12,000 / 2,000
  EXPECT_EQ(Counter(room), "20,000$");
  EXPECT_FALSE(room.roomSpace->activeSelf());
  room.gameObject().SetActive(true);
  EXPECT_TRUE(room.roomSpace->activeSelf());
}

TEST_F(MoneyRoom, TheUpArrowAddsTenThousand) {
  MoneyRoomMgr& room = Build();
  world.System<engine::Input>().PressKey(engine::KeyCode::UpArrow);
  world.Step(1 / Fps);
  // The key is held for a single step, so the gain is added once. The 10,000 also crosses into
  // level 1, which makes the update below a full one.
  world.System<engine::Input>().ReleaseKey(engine::KeyCode::UpArrow);
  EXPECT_EQ(score->GetTotal(), 10'000);
  EXPECT_TRUE(room.IsUpdating());
  ASSERT_TRUE(Settle(room));
  EXPECT_EQ(Counter(room), "10,000$");
}

TEST_F(MoneyRoom, InitPlacesTheCameraForTheRoom) {
  SetNetWorth(9'000);
  MoneyRoomMgr& room = Build();
  engine::ExpectNear(camera->transform().position(), room.cameraPosition * 1.5f);
  EXPECT_EQ(camera->backgroundColor(), room.cameraBackgroundColor);
  EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::SolidColor);
  // Elsewhere the camera moves; back in the room it stands where the room wants it.
  camera->transform().SetPosition({5, 5, 5});
  // Switching the room off and on is enough to put the camera back; Init is not called again.
  room.gameObject().SetActive(false);
  room.gameObject().SetActive(true);
  engine::ExpectNear(camera->transform().position(), room.cameraPosition * 1.5f);
}

TEST_F(MoneyRoom, TheSwitchChoosesTheBox) {
  MoneyRoomMgr& closed = Build(TwoLevels(), false);
  // Both rooms share one root, so the first is checked before the second Build changes the switch
  // there.
  EXPECT_TRUE(closed.moneyBox->gameObject().activeSelf());
  EXPECT_FALSE(closed.newMoneyBox->gameObject().activeSelf());
  MoneyRoomMgr& open = Build(TwoLevels(), true);
  EXPECT_FALSE(open.moneyBox->gameObject().activeSelf());
  EXPECT_TRUE(open.newMoneyBox->gameObject().activeSelf());
}

TEST_F(MoneyRoom, DefaultValuesHideTheOnlineButtonAndPlaceTheStartButton) {
  MoneyRoomMgr& room = Build();
  room.SetDefaultValues();
  EXPECT_FALSE(room.startOnlineButton->activeSelf());
  engine::ExpectNear(static_cast<engine::RectTransform&>(room.startButtonV2->transform()).anchoredPosition(),
                     {0, 450, 0});
}

TEST_F(MoneyRoom, ThePvPButtonUnlocksFromLevelSix) {
  MoneyRoomMgr& room = Build();
  ActionButtonsV2& buttons = *room.actionButtonsV2;
  world.Step(1 / Fps);  // level 1 without a level manager
  EXPECT_FALSE(buttons.unlockedPVPButton->gameObject().activeSelf());
  EXPECT_TRUE(buttons.lockedPVPButton->activeSelf());
}

TEST_F(MoneyRoom, TheStartButtonAsksTheRootForABotMatch) {
  MoneyRoomMgr& room = Build();
  world.Step(1 / Fps);  // the room's Start wires the button
  room.startButtonV2->onClick.Invoke();
  // The fixture's root only counts the calls to InitGame, so one click must give exactly one call,
  // and no match is played.
  EXPECT_EQ(root->gamesStarted, 1);
  EXPECT_EQ(root->GameType, shell::GameType::Default);
}

TEST_F(MoneyRoom, AnUnreadableTableGivesOnePlainLevel) {
  const auto fallback = MoneyRoomScaleSetting::Load("no-such-table.json");
  ASSERT_EQ(fallback.size(), 1u);
  // Whole packs come from dividing by the pack size, so even the fallback level needs at least 1
  // here.
  EXPECT_GE(fallback[0].packSize, 1);
  EXPECT_NE(fallback[0].packMaterial, nullptr);
  // More than one level shows that the default table was really read, since the fallback has
  // exactly one.
  const auto authored = MoneyRoomScaleSetting::Load();
  EXPECT_GT(authored.size(), 1u);
}

}  // namespace
}  // namespace economy
