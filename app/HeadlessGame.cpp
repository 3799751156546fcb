/*
 * Boots the game scene without a window, stepping the world until a first screen is active, the
 * game asks to quit or the time runs out. Reached is the one test of progress, used both to end
 * the loop and to choose the result. The quit request comes through a static callback that is set
 * before the loop and cleared after it.
 */
#include "app/HeadlessGame.h"

#include <iostream>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "app/SavedData.h"
#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "progression/CharacterSelectionMgr.h"
#include "scene/GameLoader.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/GameScene.h"
#include "scene/GameSystemRoot.h"
#include "shell/localisation/LocalizationDebugger.h"

namespace app {
namespace {

enum class FirstScreen { None, CharacterChoice, MoneyRoom };

FirstScreen Reached(const scene::GameScene& game) {
  const scene::GameSystemRoot* root = game.root.Get();
  // The boot counts as unfinished while the root is gone, its StepFrame(6) is still negative or
  // the loading screen is up, even if a manager's object is already active.
  if (!root || root->StepFrame(6) < 0 || game.loader->LoadingScreen->activeSelf()) return FirstScreen::None;
  if (root->CharacterSelectionMgr && root->CharacterSelectionMgr->gameObject().activeInHierarchy())
    return FirstScreen::CharacterChoice;
  if (root->MoneyRoomMgr && root->MoneyRoomMgr->gameObject().activeInHierarchy())
    return FirstScreen::MoneyRoom;
  return FirstScreen::None;
}

}  // namespace

int RunHeadlessGame(double limitSeconds, std::ostream& errors) {
  engine::World world(std::make_unique<engine::RealClock>());
  engine::World::Scope scope(world);
  if (!OpenSavedData(world)) return 1;
  engine::Log::Info("Zelvanor");
  const scene::GameScene game = scene::BuildGameScene(world);
  bool quit = false;
  // The callback holds a reference to a local variable, so it must be reset before this function
  // returns.
  scene::GameProgressCustomDebugger::QuitApplication = [&quit] { quit = true; };
#ifndef NDEBUG
  // Debug builds: L cycles the languages, O shows the longest translations.
  world.CreateObject("LocalizationDebugger").AddComponent<shell::LocalizationDebugger>();
#endif
  // About 60 steps a second; the sleep comes on top of the time a step takes, so the real rate is
  // somewhat lower.
  const auto frame = std::chrono::microseconds(16667);
  while (!quit && Reached(game) == FirstScreen::None && world.RealtimeSinceStartup() < limitSeconds) {
    world.Step();
    std::this_thread::sleep_for(frame);
  }
  // Read before Quit, so the result describes the world as it was running.
  const FirstScreen reached = Reached(game);
  world.Quit();
  scene::GameProgressCustomDebugger::QuitApplication = nullptr;
  // A quit before any screen is a success with its own text, not a timeout.
  if (reached == FirstScreen::None && !quit) {
    std::ostringstream seconds;
    seconds << limitSeconds;
    errors << "zelvanor: the game did not reach its first screen within " << seconds.str()
           << " s of starting\n";
    return 1;
  }
  // The run's one result, printed whatever the console's log level.
  std::cout << (reached == FirstScreen::CharacterChoice ? "waiting for the character choice"
                : reached == FirstScreen::MoneyRoom     ? "in the money room"
                                                        : "quit before the first screen")
            << '\n';
  return 0;
}

}  // namespace app
