#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "board/build/BoardScene.h"
#include "board/pieces/ChessPool.h"
#include "economy/bonus/ChessRandomizer.h"
#include "economy/rules/BonusChipValues.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/GameMgr.h"
#include "match/MatchTable.h"
#include "shell/IdleGameSystem.h"

namespace economy {
namespace {

class Match : public match::GameMgr {
 public:
  engine::Routine FinishCoroutine() override { co_return; }
};

class Caller : public engine::Component {
 public:
  engine::Routine Play(ChessRandomizer& game, match::Player& seat) {
    co_await game.ShowChess(seat, false, true);
    done = true;
  }
  bool done = false;
};

class ChipGame : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::World>();
    scope.emplace(*world);
    engine::World& w = *world;
    root = &w.CreateObject("GameSystem").AddComponent<shell::IdleGameSystem>();
    shell::GameSystem::Agent = root;
    scene = board::BoardScene::Open(w, {.level = 5, .sandbox = false});
    w.CreateObject("ChessPool").AddComponent<board::ChessPool>().Init();
    mgr = &w.CreateObject("Match").AddComponent<Match>();
    table = match::MatchTable::Build(w, *mgr, *scene.board);
    mgr->Init();
    game = &ChessRandomizer::Build(w, w.CreateObject("Bonus").transform());
    caller = &w.CreateObject("Caller").AddComponent<Caller>();
  }
  void TearDown() override {
    shell::GameSystem::Agent = nullptr;
    scope.reset();
    world.reset();
  }
  void SetStack(std::int64_t value) {
    table.human->Init(value);
    mgr->lastPlayerScore = value;
  }
  std::vector<int> Dealt() {
    game->MainPlayer = table.human.Get();
    game->InitValues();
    std::vector<int> values;
    for (int i = 0; i < 3; ++i) values.push_back(game->GetMultiplieValueForChess());
    std::sort(values.begin(), values.end());
    return values;
  }
  void Tap(const board::PregameChess& chip) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(chip.transform().position());
    auto& input = world->System<engine::Input>();
    input.PressPointer({p.x, p.y});
    input.ReleasePointer({p.x, p.y});
    world->Step(1.0f / 60);
  }

  std::unique_ptr<engine::World> world;
  std::optional<engine::World::Scope> scope;
  shell::IdleGameSystem* root = nullptr;
  board::BoardScene scene;
  Match* mgr = nullptr;
  match::MatchTable table;
  ChessRandomizer* game = nullptr;
  Caller* caller = nullptr;
};

TEST_F(ChipGame, TheChipsMultiplyLessOnABiggerStack) {
  const struct {
    std::int64_t stack;
    std::vector<int> values;
  } cases[] = {
      {100, {3, 4, 5}}, {5000, {3, 4, 5}}, {5001, {2, 3, 4}}, {10000, {2, 3, 4}}, {20000, {2, 3, 3}}};
  for (const auto& c : cases) {
    SetStack(c.stack);
    EXPECT_EQ(Dealt(), c.values) << c.stack;
  }
  root->GameType = shell::GameType::Online;
  EXPECT_EQ(Dealt(), (std::vector<int>{10, 20, 50}));
}

TEST_F(ChipGame, TheTappedChipIsPaidOnceThroughTheSeat) {
  SetStack(1000);
  caller->StartRoutine(caller->Play(*game, *table.human));
  world->RunFor(1.0f);
  ASSERT_EQ(game->pregameChesses.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(game->pregameChesses[static_cast<std::size_t>(i)]->transform().position().x,
                    -2.0f + 2.0f * static_cast<float>(i));
  world->RunFor(2.3f);
  Tap(*game->pregameChesses[1]);  // before the pick opens: nothing
  EXPECT_FALSE(game->selectedChess);
  ASSERT_TRUE(world->RunUntil([this] { return game->allowToSelectChess; }, 6.0f));
  Tap(*game->pregameChesses[0]);
  ASSERT_TRUE(game->selectedChess);
  const int value = game->selectedChess->MultValue;
  world->RunFor(6.0f);
  EXPECT_TRUE(caller->done);
  EXPECT_EQ(mgr->lastPlayerScore, 1000 * value);  // stack x (value - 1) added once
  EXPECT_EQ(board::ChessPool::Agent->HandedOut(board::ChessKind::Pregame), 0);
  EXPECT_FALSE(game->chessBox->activeSelf());
}

// Whether the camera can read a chip's value: printed text shows its face (its -z) to the
// viewer, as the desktop draws it, and nothing but the chip's own turn decides that.
bool ValueFacesTheCamera(const board::PregameChess& chip) {
  const engine::Transform& label = chip.multText->transform();
  const engine::Vector3 face = label.rotation() * engine::Vector3{0.0f, 0.0f, -1.0f};
  return engine::Vector3::Dot(face, engine::Camera::main()->transform().position() - label.position()) > 0.0f;
}

// The chips are dealt face down, turned up to show their values, turned back before the
// shuffle and stay hidden until one is picked, which shows its value again.
TEST_F(ChipGame, TheValuesShowOnlyBetweenTheRevealAndTheCoverAndOnThePickedChip) {
  SetStack(1000);
  caller->StartRoutine(caller->Play(*game, *table.human));
  const auto shown = [this] {
    int count = 0;
    for (const auto& chip : game->pregameChesses) count += chip && ValueFacesTheCamera(*chip) ? 1 : 0;
    return count;
  };
  world->RunFor(0.9f);
  ASSERT_EQ(game->pregameChesses.size(), 3u);
  EXPECT_EQ(shown(), 0) << "dealt";
  world->RunFor(1.0f + 0.9f);
  EXPECT_EQ(shown(), 3) << "revealed";
  world->RunFor(1.4f + 1.0f);
  EXPECT_EQ(shown(), 0) << "covered";
  world->RunFor(1.0f);
  EXPECT_EQ(shown(), 0) << "shuffling";
  ASSERT_TRUE(world->RunUntil([this] { return game->allowToSelectChess; }, 6.0f));
  EXPECT_EQ(shown(), 0) << "picking";
  Tap(*game->pregameChesses[2]);
  ASSERT_TRUE(game->selectedChess);
  world->RunFor(0.7f);
  EXPECT_TRUE(ValueFacesTheCamera(*game->selectedChess));
}

// Three chips dealt two units apart stand clear of each other.
TEST_F(ChipGame, TheDealtChipsDoNotOverlap) {
  SetStack(1000);
  caller->StartRoutine(caller->Play(*game, *table.human));
  world->RunFor(0.9f);
  ASSERT_EQ(game->pregameChesses.size(), 3u);
  for (const auto& chip : game->pregameChesses) {
    const engine::Transform* body = chip->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    const auto* filter = body->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const float radius = filter->sharedMesh()->boundsMax().x * body->lossyScale().x;
    EXPECT_LT(2.0f * radius, game->offset);
  }
}

}  // namespace
}  // namespace economy
