#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/testing/ExpectNear.h"
#include "match/tests/MatchSceneFixture.h"

namespace match::testing {
namespace {

class TakeOver : public MatchScene {
 protected:
  void Sit(std::int64_t humanStack, std::int64_t botStack) {
    mgr->Init();
    human->Init(humanStack);
    bot->Init(botStack);
  }
  static int ShownNotes(const MoneyStack& stack) {
    int shown = 0;
    for (const auto& bill : stack.GetBills()) shown += bill && bill->gameObject().activeInHierarchy() ? 1 : 0;
    return shown;
  }
};

TEST_F(TakeOver, TheWinnerTakesTheLosersPileInTwoAndAHalfSeconds) {
  Sit(100, 250);
  MoneyStack& loser = *human->GetStack();
  MoneyStack& winner = *bot->GetStack();
  const int loserNotes = ShownNotes(loser);    // 100: 32 notes
  const int winnerNotes = ShownNotes(winner);  // 250: 43 notes
  ASSERT_EQ(loserNotes, 32);
  ASSERT_EQ(winnerNotes, 43);
  const float winnerHeight = winner.GetHeight();
  human->MoveStackToCenter();
  bot->MoveStackToCenter();
  // The finish has turned the camera elsewhere; the take-over brings it back.
  engine::Transform& camera = scene.camera->transform();
  camera.SetPositionAndRotation({0.0f, 40.0f, 0.0f}, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  world->RunFor(0.7f);
  int midCalls = 0;
  bot->TakeOpponentStack(
      {human}, [&] { ++midCalls; }, true);
  EXPECT_TRUE(bot->IsTakingOver());
  world->RunFor(0.75f);
  EXPECT_EQ(midCalls, 0) << "0.15 s, then the 0.65 s pulse";
  world->RunFor(0.1f);
  EXPECT_EQ(midCalls, 1);
  world->RunFor(0.25f);  // mid-flight: above the line between the piles
  const engine::Vector3 middle = (bot->centerStackPosition + human->centerStackPosition) * 0.5f;
  EXPECT_GT(loser.transform().position().y, middle.y + winnerHeight * 0.3f);
  world->RunFor(1.3f);  // 2.4 s
  EXPECT_TRUE(bot->IsTakingOver());
  world->RunFor(0.15f);
  EXPECT_FALSE(bot->IsTakingOver());
  EXPECT_EQ(midCalls, 1);

  EXPECT_EQ(loser.Value, 0);
  EXPECT_EQ(human->stackValueOutput->text(), "0$");
  EXPECT_EQ(winner.Value, 350);
  EXPECT_EQ(bot->stackValueOutput->text(), "350$");
  // Home again, with the taken notes on top as the winner's.
  engine::ExpectNear(winner.transform().localPosition(), bot->stackPosition, 1e-4f);
  engine::ExpectNear(loser.transform().position(),
                     winner.transform().position() + engine::Vector3{0, winnerHeight, 0}, 1e-3f);
  EXPECT_EQ(ShownNotes(loser), 0);
  EXPECT_EQ(ShownNotes(winner), winnerNotes + loserNotes);
  // The camera is back where the human seat keeps it between moves.
  engine::ExpectNear(camera.position(), static_cast<MainPlayer*>(human)->cameraPosBeforeMove, 1e-3f);
  EXPECT_LT(
      engine::Quaternion::Angle(
          camera.rotation(), engine::Quaternion::Euler(static_cast<MainPlayer*>(human)->cameraRotBeforeMove)),
      0.1f);
}

TEST_F(TakeOver, MoneyBeyond32BitsIsCountedWhole) {
  Sit(3'000'000'000, 5'000'000'000);
  const engine::Vector3 cameraBefore = scene.camera->transform().position();
  human->TakeOpponentStack({bot}, nullptr, false);
  // A quarter of the way through the count both counters show money beyond 2^31.
  world->RunFor(1.6f + 0.15f);
  EXPECT_GT(human->CounterTarget(), 4'000'000'000);
  EXPECT_GT(bot->CounterTarget(), 3'500'000'000);
  world->RunFor(0.5f);
  EXPECT_FALSE(human->IsTakingOver());
  EXPECT_EQ(human->GetStack()->Value, 8'000'000'000);
  EXPECT_EQ(human->stackValueOutput->text(), "8000000000$");
  EXPECT_EQ(bot->GetStack()->Value, 0);
  EXPECT_EQ(bot->stackValueOutput->text(), "0$");
  engine::ExpectNear(scene.camera->transform().position(), cameraBefore, 1e-4f);
}

TEST_F(TakeOver, TheStackSlidesToTheMiddleInSixTenths) {
  Sit(100, 100);
  engine::Transform& stack = human->GetStack()->transform();
  const engine::Vector3 home = stack.localPosition();
  human->MoveStackToCenter();
  world->RunFor(0.3f);  // eased in and out: half-way at half time
  engine::ExpectNear(stack.localPosition(), (home + human->centerStackPosition) * 0.5f, 0.05f);
  world->RunFor(0.32f);
  engine::ExpectNear(stack.localPosition(), human->centerStackPosition, 1e-4f);
}

// Each counter crosses the table as far as its stack does (it would stand off the screen
// of the finish's closer camera at the table's edge) and is back at its place when the
// take-over has brought the pile home, the loser's too; a revive sends both back.
TEST_F(TakeOver, EachCounterGoesAlongWithItsStackAndBackHome) {
  Sit(100, 250);
  struct Seat {
    Player* seat;
    engine::Vector3 counterHome, stackHome;
  };
  std::vector<Seat> seats;
  for (Player* seat : {static_cast<Player*>(human), static_cast<Player*>(bot)})
    seats.push_back(
        {seat, seat->stackValueOutput->transform().position(), seat->GetStack()->transform().position()});
  for (const Seat& s : seats) s.seat->MoveStackToCenter();
  world->RunFor(0.62f);
  for (const Seat& s : seats) {
    SCOPED_TRACE(s.seat->gameObject().name());
    const engine::Vector3 counter = s.seat->stackValueOutput->transform().position();
    const float across = s.seat->GetStack()->transform().position().x - s.stackHome.x;
    EXPECT_GT(std::abs(across), 1.0f);
    engine::ExpectNear(counter, s.counterHome + engine::Vector3{across, 0.0f, 0.0f}, 1e-3f);
  }
  bot->TakeOpponentStack({human}, nullptr, true);
  world->RunFor(2.6f);
  ASSERT_FALSE(bot->IsTakingOver());
  for (const Seat& s : seats)
    engine::ExpectNear(s.seat->stackValueOutput->transform().position(), s.counterHome, 1e-3f);

  for (const Seat& s : seats) s.seat->MoveStackToCenter();
  world->RunFor(0.62f);
  for (const Seat& s : seats) s.seat->ReturnCounter(0.5f);
  world->RunFor(0.52f);
  for (const Seat& s : seats)
    engine::ExpectNear(s.seat->stackValueOutput->transform().position(), s.counterHome, 1e-3f);
}

TEST_F(TakeOver, ASeatWithoutAStackTakesNothing) {
  Sit(100, 100);
  bot->SetStack(nullptr);
  bot->TakeOpponentStack({human}, nullptr, true);
  world->RunFor(3.0f);
  EXPECT_FALSE(bot->IsTakingOver());
  EXPECT_EQ(human->GetStack()->Value, 100);
}

}  // namespace
}  // namespace match::testing
