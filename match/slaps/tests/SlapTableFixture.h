#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "match/Player.h"
#include "match/avatar/AvatarEmote.h"
#include "match/avatar/PlayerAvatar.h"
#include "match/avatar/PlayerRightHand.h"
#include "shell/sound/SoundsMgr.h"

namespace match::testing {

// A seat that never moves: the slaps need only its hand and figure.
class IdleSeat : public Player {
 public:
  engine::Routine MakeMove(Action, Action) override { co_return; }
};

// Two seats across a table on the manual clock: the player at -z (hands
// only), the bot at +z (a body turned to face the player, with a head and
// its face), a main camera behind the player, and the game's sounds.
class SlapTable : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    world = std::make_unique<engine::World>();
    scope.emplace(*world);
    engine::GameObject& soundsObject = world->CreateObject("SoundsMgr");
    sounds = &soundsObject.AddComponent<shell::SoundsMgr>();
    sounds->PreInit();
    engine::GameObject& cameraObject = world->CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->transform().SetPosition({0.0f, 30.0f, -40.0f});
    camera->transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    human = &Seat("MainPlayer", -1.0f, false);
    bot = &Seat("BotPlayer", 1.0f, true);
  }
  void TearDown() override {
    scope.reset();
    world.reset();
  }

  IdleSeat& Seat(const std::string& name, float side, bool withBody) {
    IdleSeat& seat = world->CreateObject(name).AddComponent<IdleSeat>();
    engine::GameObject& figure = world->CreateObject(name + "Avatar", &seat.transform());
    figure.transform().SetLocalPosition({0.0f, 0.0f, 10.0f * side});
    seat.PlayerAvatar = &figure.AddComponent<PlayerAvatar>();
    engine::GameObject& hand = world->CreateObject(name + "RightHand", &figure.transform());
    hand.transform().SetLocalPosition({3.0f * -side, 1.5f, -1.5f * side});
    hand.transform().SetLocalEulerAngles({0.0f, 15.0f, 0.0f});
    seat.PlayerRightHand = &hand.AddComponent<PlayerRightHand>();
    seat.PlayerAvatar->PlayerRightHand = seat.PlayerRightHand;
    if (withBody) {
      engine::GameObject& body = world->CreateObject("MaleBody", &figure.transform());
      body.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
      body.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
      engine::GameObject& head = world->CreateObject("Head", &body.transform());
      head.AddComponent<AvatarEmote>();
      seat.PlayerAvatar->body = &body;
      seat.PlayerAvatar->head = &head.AddComponent<engine::SkinnedMeshRenderer>();
    }
    world->Step(Dt);
    return seat;
  }

  engine::Transform& Hand(const Player& seat) const { return seat.PlayerRightHand->transform(); }
  engine::Transform& Body(const Player& seat) const { return seat.PlayerAvatar->body->transform(); }
  engine::Transform& Camera() const { return camera->transform(); }
  static int Plays(const shell::SoundsMgr::Source& source) { return source ? source->playCount() : -1; }

  // Runs the routine on `owner` frame by frame, calling `onFrame` after
  // each; returns the game time it took (from its start to the frame it
  // ended on).
  float Run(Player& owner, engine::Routine routine, float dt = Dt,
            const std::function<void()>& onFrame = {}) {
    const float start = engine::Time::time();
    const engine::RoutineHandle handle = owner.StartRoutine(std::move(routine));
    for (int frame = 0; handle.running() && frame < 100000; ++frame) {
      world->Step(dt);
      if (onFrame) onFrame();
    }
    return engine::Time::time() - start;
  }

  std::unique_ptr<engine::World> world;
  std::optional<engine::World::Scope> scope;
  shell::SoundsMgr* sounds = nullptr;
  engine::Camera* camera = nullptr;
  IdleSeat* human = nullptr;
  IdleSeat* bot = nullptr;
};

}  // namespace match::testing
