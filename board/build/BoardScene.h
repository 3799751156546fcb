#pragma once

#include <utility>
#include <vector>

#include "board/build/BoardSandbox.h"
#include "board/rules/HexCoord.h"
#include "board/service/MainService.h"
#include "board/tutorial/TutorialOperations.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace board {

struct BoardSceneOptions {
  int level = 1;  // 1-based, as the player counts
  int goldStreak = 0;
  bool longRope = false;
  // Plays the board (player against the bot); without it the caller drives it.
  bool sandbox = true;
  bool withBot = true;
  // Lines the player has drawn already when the sandbox hands over (a screenshot's set-up).
  std::vector<std::pair<HexCoord, HexCoord>> lines = {};
};

// A board of any level opened on its own, before any match exists: a camera
// looking down on the table, a light, the pools, the sounds, the board service
// and, when asked, the sandbox that plays it. Used by the debug menu's board
// entry, the desktop's board view and the scene tests.
struct BoardScene {
  engine::Ref<MainService> board;
  engine::Ref<engine::Camera> camera;
  engine::Ref<BoardSandbox> sandbox;
  engine::Ref<TutorialOperations> explainer;

  static BoardScene Open(engine::World& world, const BoardSceneOptions& options = {});
  // Puts the camera above the table so the whole board fits the screen.
  static void FrameCamera(engine::Camera& camera);
};

}  // namespace board
