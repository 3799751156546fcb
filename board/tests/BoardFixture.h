#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/build/BoardScene.h"
#include "board/lattice/Node.h"
#include "board/rules/HexCoord.h"
#include "board/service/GameEvents.h"
#include "board/service/MainService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"

namespace board::testing {

// A board opened on its own in a world on the manual clock, with a finger
// that presses, drags and releases on node positions through the camera, as a
// mouse does in the desktop game.
class BoardFixture : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    shell::Haptic::Reset();
    MainService::TouchLocked = false;
  }

  void TearDown() override {
    world.reset();
    MainService::TouchLocked = false;
  }

  void Open(BoardSceneOptions options) {
    world = std::make_unique<engine::World>();
    engine::World::Scope scope(*world);
    scene = BoardScene::Open(*world, options);
  }

  // Builds and shows the level without the sandbox, with the player to move.
  void OpenAndShow(int level, int goldStreak = 0) {
    Open({.level = level, .goldStreak = goldStreak, .sandbox = false});
    Board().Init(false);
    Board().StartRoutine(Board().ShowLevel(0));
    world->RunFor(0.6f + 0.5f * 3.0f);
    Board().PlayerMove(User::Player);
  }

  MainService& Board() const { return *scene.board; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(Dt);
  }

  Node& NodeAt(HexCoord c) const {
    Node* node = nullptr;
    EXPECT_TRUE(Board().TryGetNode(c, node)) << c.ToString();
    return *node;
  }
  engine::Vector2 ScreenOf(HexCoord c) const {
    const engine::Vector3 p = scene.camera->WorldToScreenPoint(NodeAt(c).transform().position());
    return {p.x, p.y};
  }
  engine::Input& Finger() const { return world->System<engine::Input>(); }

  void Press(HexCoord c) {
    Finger().PressPointer(ScreenOf(c));
    Step();
  }
  void DragTo(HexCoord c) {
    Finger().MovePointer(ScreenOf(c));
    Step();
  }
  void Release(HexCoord c) {
    Finger().ReleasePointer(ScreenOf(c));
    Step();
  }
  void ReleaseAt(engine::Vector2 screen) {
    Finger().ReleasePointer(screen);
    Step();
  }
  // Press on a, drag over the middle of the line to b, release on b.
  void DrawLine(HexCoord a, HexCoord b) {
    Press(a);
    Finger().MovePointer((ScreenOf(a) + ScreenOf(b)) * 0.5f);
    Step();
    DragTo(b);
    Release(b);
  }

  std::vector<std::string> Names(const std::vector<Center*>& centers) const {
    std::vector<std::string> names;
    for (const Center* c : centers) names.push_back(c->gameObject().name());
    return names;
  }
  std::vector<std::string> WaitingCenters() const {
    std::vector<std::string> names;
    for (Center* c : Board().TotalCenters())
      if (c->CenterState() == CenterState::WaitingForClick) names.push_back(c->gameObject().name());
    return names;
  }

  int StartLineSounds() const { return shell::SoundsMgr::Agent->startLineSound->playCount(); }
  int EndLineSounds() const { return shell::SoundsMgr::Agent->endLineSound->playCount(); }
  std::vector<engine::HapticType> Pulses() const { return world->System<engine::Haptics>().requests(); }

  std::unique_ptr<engine::World> world;
  BoardScene scene;
};

}  // namespace board::testing
