#pragma once

#include "board/build/BoardScene.h"
#include "board/service/MainService.h"
#include "board/tutorial/Tutorial.h"
#include "engine/scene/World.h"

namespace bench {

// The first level's board (without its tutorial) with every line drawn: 37 nodes,
// 54 centers waiting for pieces, 48 settled ropes. Call inside a scope of `world`.
inline board::BoardScene OpenFullBoard(engine::World& world) {
  board::BoardScene scene = board::BoardScene::Open(world, {.level = 1, .sandbox = false});
  board::MainService& b = *scene.board;
  b.Init(false);
  b.tutorialPanel->Levels.clear();
  b.StartRoutine(b.ShowLevel(0));
  world.RunFor(1.0f);
  while (!b.allAvailableMoves().empty()) {
    b.PlayerMove(board::User::Player);
    const auto line = b.allAvailableMoves().front();
    b.CreateLineInternal(line.first, line.second);
  }
  world.RunFor(2.5f);  // ropes settled, reveals and effects over
  return scene;
}

}  // namespace bench
