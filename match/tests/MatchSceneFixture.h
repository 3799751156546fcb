#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/build/BoardScene.h"
#include "board/rules/OperationType.h"
#include "board/rules/User.h"
#include "board/tutorial/TutorialOperations.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "match/BlockMenu.h"
#include "match/LevelMgr.h"
#include "match/MatchTable.h"
#include "match/MoneyMgr.h"
#include "match/tests/MatchTestSeats.h"
#include "shell/sound/Haptic.h"

namespace match::testing {

using board::OperationType;
using board::User;

// What one center of a scripted line carries.
struct Deal {
  OperationType op;
  float value;
};

// A board of level 5 opened on its own on the manual clock, a finger that
// draws through the camera, and a whole match around it.
class MatchScene : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    shell::Haptic::Reset();
    board::MainService::TouchLocked = false;
    world = std::make_unique<engine::World>();
    scope.emplace(*world);
    scene = board::BoardScene::Open(*world, {.level = 5, .sandbox = false});
    engine::World& w = *world;
    auto& level = w.CreateObject("LevelMgr").AddComponent<LevelMgr>();
    level.forceLevel = 2;
    mgr = &w.CreateObject("Match").AddComponent<ScriptedMatch>();
    table = MatchTable::Build<ScriptedHuman, ScriptedBot>(w, *mgr, Board());
    money = table.money.Get();
    menu = table.blockMenu.Get();
    menu->Reset(10);  // a long booster streak: one free block
    human = static_cast<ScriptedHuman*>(table.human.Get());
    bot = static_cast<ScriptedBot*>(table.bot.Get());
    bot->fixedThinkTime = 0.5f;
    human->loadout = {0, 0, 0, 0, 2, 4, 0, 0, 1, 2};
    bot->loadout = {0, 0, 0, 0, 1, 0, 1, 2, 3, 0};
    for (OperationType op : {OperationType::Divide, OperationType::Steal})
      board::TutorialOperations::PassTutorial(op, board::CenterStrength::Low);
  }
  void TearDown() override {
    scope.reset();
    world.reset();
    board::MainService::TouchLocked = false;
  }

  board::MainService& Board() const { return *scene.board; }
  engine::Input& Finger() const { return world->System<engine::Input>(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(Dt);
  }

  void StartMatch() {
    mgr->Init();
    human->Init(100);
    bot->Init(100);
    human->ShowContainers();
    bot->ShowContainers();
    Board().Init(false);
    Board().StartRoutine(Board().ShowLevel(0));
    world->RunFor(2.1f);
    mgr->StartMoves(GameMgr::PlayerIdMain);
  }

  // The first open line completing exactly `count` centers, if any.
  std::optional<int> LineCompleting(int count) const {
    const board::Board& state = *Board().BoardState();
    for (int line : state.AvailableLines())
      if (state.CompletableBy(line).Size() == count) return line;
    return std::nullopt;
  }
  // Sets the board up between moves: a line that completes nothing, drawn
  // off the record; the mover's turn state is given back.
  bool DrawQuietLine(User mover) {
    const auto line = LineCompleting(0);
    if (!line) return false;
    const auto& ends = Board().BoardState()->GetLattice().LineAt(*line);
    Board().PlayerMove(User::Player);
    Board().CreateLineInternal(Board().NodeAt(ends.first), Board().NodeAt(ends.second));
    Board().GetReadyCenters(0, 1);
    if (mover == User::AI)
      Board().AIMove();
    else
      Board().PlayerMove(User::Player);
    return true;
  }

  // The first open line that completes exactly as many centers as the move deals,
  // with those centers dealt as the script says.
  std::optional<rules::Move> PrepareLine(User mover, const std::vector<Deal>& deals) {
    const int wanted = static_cast<int>(deals.size());
    while (!LineCompleting(wanted))
      if (!DrawQuietLine(mover)) {
        ADD_FAILURE() << "no open line completes " << wanted << " centers";
        return std::nullopt;
      }
    const board::Board& state = *Board().BoardState();
    const int line = *LineCompleting(wanted);
    const board::CenterList completed = state.CompletableBy(line);
    for (int i = 0; i < wanted; ++i)
      Board().SetCenterDeal(completed[i], deals[static_cast<std::size_t>(i)].op,
                            deals[static_cast<std::size_t>(i)].value);
    const auto& ends = state.GetLattice().LineAt(line);
    return rules::Move(ends.first, ends.second, 0);
  }

  engine::Vector2 Screen(const board::Node& node) const {
    const engine::Vector3 p = scene.camera->WorldToScreenPoint(node.transform().position());
    return {p.x, p.y};
  }
  void DrawByFinger(const rules::Move& move) {
    // The human seat leans the camera over the board first.
    RunUntil([&] { return !engine::Tweens::IsTweening(&scene.camera->transform()); }, 1.0f);
    const board::Node& a = *Board().NodeAt(move.StartNode);
    const board::Node& b = *Board().NodeAt(move.EndNode);
    Finger().PressPointer(Screen(a));
    Step();
    Finger().MovePointer((Screen(a) + Screen(b)) * 0.5f);
    Step();
    Finger().MovePointer(Screen(b));
    Step();
    Finger().ReleasePointer(Screen(b));
    Step();
  }

  // Runs frames until `done`, at most `seconds` of game time.
  template <class Pred>
  bool RunUntil(Pred done, float seconds) {
    for (float t = 0.0f; t < seconds; t += Dt) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  std::unique_ptr<engine::World> world;
  std::optional<engine::World::Scope> scope;
  board::BoardScene scene;
  MatchTable table;
  MoneyMgr* money = nullptr;
  BlockMenu* menu = nullptr;
  ScriptedMatch* mgr = nullptr;
  ScriptedHuman* human = nullptr;
  ScriptedBot* bot = nullptr;
};

}  // namespace match::testing
