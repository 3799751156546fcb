/*
 * Checks the places where the board meets the code around it: coordinates that arrive from
 * outside, the touch lock, the debug menu's level entry and a board opened with lines on it. The
 * coordinate tests need no world and read captured log output; the others run a whole board
 * through the shared fixture and check its state after strokes or time have passed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "board/build/BoardDebug.h"
#include "board/lattice/SceneCoord.h"
#include "board/rules/HexCoordWire.h"
#include "board/tests/BoardFixture.h"
#include "engine/core/LogCapture.h"
#include "shell/SceneServices.h"

namespace board::testing {
namespace {

// In English: invalid hexagonal coordinates 1, 1, 1; the sum must be 0.
constexpr const char* kWarning = "Невалидные гексагональные координаты: 1, 1, 1. Сумма должна равняться 0.";

TEST(SceneCoord, ACoordinateOffTheLatticeIsKeptAndWarnedAboutOnce) {
  engine::LogCapture log;
  const HexCoord c = CreateHexCoord(1, 1, 1);
  EXPECT_EQ(c, (HexCoord{1, 1, 1}));
  EXPECT_EQ(c.Hash(), 10101);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, kWarning));
  // Cleared so that the valid coordinate, whose sum is -3 + 0 + 3 = 0, is counted from zero.
  log.Clear();
  EXPECT_EQ(CreateHexCoord(-3, 0, 3), (HexCoord{-3, 0, 3}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST(SceneCoord, ACoordinateFromThePeerIsDecodedAndAnInvalidOneWarnedAboutOnce) {
  engine::LogCapture log;
  const auto bytes = EncodeHexCoord({1, 1, 1});
  const auto decoded = DecodeSceneCoord(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, (HexCoord{1, 1, 1}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(kWarning));
  // Too few bytes give no coordinate at all, unlike an off-lattice one, which is decoded and kept.
  const std::array<std::uint8_t, 5> tooShort{};
  EXPECT_FALSE(DecodeSceneCoord(tooShort));
}

class SceneSeams : public BoardFixture {};

TEST_F(SceneSeams, TheSceneServicesLockTheBoardsTouch) {
  OpenAndShow(5);
  shell::SceneServices::LockBoardTouch(true);
  EXPECT_TRUE(MainService::TouchLocked);
  DrawLine({-3, 0, 3}, {0, -3, 3});
  EXPECT_EQ(Board().TotalMatches(), 0);
  shell::SceneServices::LockBoardTouch(false);
  EXPECT_FALSE(MainService::TouchLocked);
  // The same stroke as under the lock now draws a line, so the lock alone stopped the first one.
  DrawLine({-3, 0, 3}, {0, -3, 3});
  EXPECT_EQ(Board().TotalMatches(), 1);
}

TEST_F(SceneSeams, TheDebugMenusBoardEntryOpensTheLevelTypedInAlone) {
  OpenAndShow(5);
  EXPECT_EQ(BoardDebug::OpenBoard("x"), "The level is a whole number from 1");
  EXPECT_EQ(BoardDebug::OpenBoard("0"), "The level is a whole number from 1");
  {
    engine::World::Scope scope(*world);
    EXPECT_EQ(BoardDebug::OpenBoard("12"), "");
  }
  Step();
  auto* board = world->FindObjectOfType<MainService>();
  ASSERT_NE(board, nullptr);
  // The board found is not the fixture's own, so the opened level has taken its place.
  EXPECT_NE(board, scene.board.Get());
  EXPECT_EQ(board->forcedLevel, 12);
  ASSERT_TRUE(world->RunUntil([&] { return board->allowToMakeRope; }, 5.0f));
  // playerLevel is one less than the level typed in: 12 gives 11.
  EXPECT_EQ(board->playerLevel, 11);
  EXPECT_EQ(board->TotalCenters().size(), 54u);
}

TEST_F(SceneSeams, ABoardCanOpenWithLinesAlreadyDrawn) {
  Open({.level = 5, .withBot = false, .lines = {{{-3, 0, 3}, {0, -3, 3}}, {{-2, -1, 3}, {-2, 2, 0}}}});
  ASSERT_TRUE(world->RunUntil([&] { return Board().allowToMakeRope; }, 5.0f));
  EXPECT_EQ(Board().TotalMatches(), 2);
  // The lines are counted already; this wait gives their ropes time to settle.
  world->RunFor(0.5f);
  EXPECT_EQ(Board().lineParent->childCount(), 2);
  EXPECT_TRUE(Board().lineParent->GetChild(1).GetComponent<GameRope>()->IsSettled());
}

}  // namespace
}  // namespace board::testing
