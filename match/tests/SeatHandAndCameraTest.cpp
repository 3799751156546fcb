#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/testing/ExpectNear.h"
#include "match/tests/MatchSceneFixture.h"

namespace match::testing {
namespace {

class SeatHands : public MatchScene {
 protected:
  MainPlayer& Human() const { return *static_cast<MainPlayer*>(human); }
  float DegreesFrom(engine::Vector3 euler) const {
    return engine::Quaternion::Angle(scene.camera->transform().rotation(), engine::Quaternion::Euler(euler));
  }
};

TEST_F(SeatHands, TheHandFetchesThePieceAndCarriesItOntoTheCenter) {
  mgr->Init();
  human->Init(100);
  bot->Init(100);
  Board().Init(false);
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(2.1f);
  board::Center* center = Board().TotalCenters().front();
  Board().SetCenterDeal(0, OperationType::Add, 4);
  board::Chess* piece = human->GetChess();
  ASSERT_TRUE(center && piece);
  PlayerRightHand& hand = *human->PlayerRightHand;
  const engine::Vector3 rest = hand.transform().position();
  engine::ExpectNear(human->HandInitialPosition(), rest);
  const engine::Vector3 over = piece->transform().position() + human->ChessCollectOffset;
  mgr->lastPlayerScore = 100;
  human->StartRoutine(human->MoveChessRoutine(piece, center, User::Player));
  EXPECT_TRUE(hand.IsGrabbing());
  world->RunFor(0.2f);
  EXPECT_LT((hand.transform().position() - over).magnitude(), (rest - over).magnitude() * 0.5f)
      << "on its way to the piece in its tray";
  EXPECT_NE(piece->transform().parent(), &hand.transform());
  world->RunFor(0.25f);
  EXPECT_EQ(piece->transform().parent(), &hand.transform()) << "carried";
  EXPECT_TRUE(hand.IsGrabbing());
  world->RunFor(0.2f);
  EXPECT_FALSE(hand.IsGrabbing()) << "let go on the center";
  EXPECT_EQ(piece->transform().parent(), &center->transform());
  engine::ExpectNear(hand.transform().position(), center->transform().position() + human->ChessCollectOffset,
                     1e-3f);
  world->RunFor(0.5f);
  EXPECT_EQ(mgr->lastPlayerScore, 104);
  // The hand stays over the center until the move sends it home.
  human->StartRoutine(human->ResetHandPosition());
  world->RunFor(0.35f);
  engine::ExpectNear(hand.transform().position(), rest, 1e-3f);
}

TEST_F(SeatHands, AHumanMoveLeansTheCameraOverTheBoardAndBack) {
  StartMatch();
  ASSERT_TRUE(RunUntil([&] { return mgr->currentPlayerId == 0 && Board().IsRunning(); }, 3.0f));
  const engine::Transform& camera = scene.camera->transform();
  world->RunFor(0.55f);
  engine::ExpectNear(camera.position(), Human().cameraPosDuringMove, 1e-3f);
  EXPECT_LT(DegreesFrom(Human().cameraRotDuringMove), 0.1f);
  const int played = mgr->MovesPlayed();
  const auto line = PrepareLine(User::Player, {{OperationType::Add, 5}});
  ASSERT_TRUE(line);
  DrawByFinger(*line);
  ASSERT_TRUE(RunUntil([&] { return human->PlayerRightHand->IsGrabbing(); }, 2.0f))
      << "the hand fetches a piece";
  ASSERT_TRUE(RunUntil([&] { return mgr->MovesPlayed() > played; }, 5.0f));
  // The hand is home before the move ends; the camera leans back over 0.5 s.
  engine::ExpectNear(human->PlayerRightHand->transform().position(), human->HandInitialPosition(), 1e-3f);
  world->RunFor(0.55f);
  engine::ExpectNear(camera.position(), Human().cameraPosBeforeMove, 1e-3f);
  EXPECT_LT(DegreesFrom(Human().cameraRotBeforeMove), 0.1f);
  EXPECT_EQ(mgr->lastPlayerScore, 106);  // Add 5 with the rook: b = int64(float(10) x 0.1) = 1
}

// A portrait phone window: between moves the whole table shows, while drawing
// the whole board.
TEST_F(SeatHands, ThePosesFrameTheTableInAPortraitWindow) {
  world->System<engine::Screen>().SetResolution(540, 1170);
  mgr->Init();
  human->Init(100);
  bot->Init(1000);
  human->ShowContainers();
  bot->ShowContainers();
  Board().Init(false);
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(2.1f);
  std::vector<engine::Vector3> nodes;
  for (const auto& [coord, node] : Board().GetAllNodes()) nodes.push_back(node->transform().position());
  ASSERT_FALSE(nodes.empty());
  std::vector<engine::Vector3> tablePoints = nodes;
  for (Player* seat : {static_cast<Player*>(human), static_cast<Player*>(bot)}) {
    const MoneyStack& stack = *seat->GetStack();
    tablePoints.push_back(stack.transform().position());
    tablePoints.push_back(stack.transform().position() + engine::Vector3{0.0f, stack.GetHeight(), 0.0f});
    tablePoints.push_back(seat->crownSprite->transform().position());
    tablePoints.push_back(seat->stackValueOutput->transform().position());
    tablePoints.push_back(seat->PlayerRightHand->transform().position());
    for (int c = 0; c < seat->containerParent->childCount(); ++c)
      for (float end : {-2.6f, 2.6f})
        tablePoints.push_back(seat->containerParent->GetChild(c).position() +
                              engine::Vector3{end, 0.0f, 0.0f});
  }
  tablePoints.push_back(bot->PlayerAvatar->head->transform().position() + engine::Vector3{0.0f, 0.8f, 0.0f});
  tablePoints.push_back(human->PlayerAvatar->leftHandMesh->transform().position());

  const auto framed = [&](const std::vector<engine::Vector3>& points) {
    for (const engine::Vector3& p : points) {
      const engine::Vector3 v = scene.camera->WorldToViewportPoint(p);
      EXPECT_TRUE(v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f)
          << p.x << ", " << p.y << ", " << p.z << " shows at " << v.x << ", " << v.y;
    }
  };
  {
    SCOPED_TRACE("between moves");
    framed(tablePoints);
  }
  scene.camera->transform().SetPositionAndRotation(Human().cameraPosDuringMove,
                                                   engine::Quaternion::Euler(Human().cameraRotDuringMove));
  {
    SCOPED_TRACE("while drawing");
    framed(nodes);
  }
}

}  // namespace
}  // namespace match::testing
