#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/BoardCommand.h"
#include "app/SimulateCommand.h"
#include "economy/MoneyRoomMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "platform/PlatformDataFolder.h"
#include "progression/CharacterSelectionMgr.h"
#include "scene/GameLoader.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/GameScene.h"
#include "scene/GameSystemRoot.h"
#include "shell/LocalizationDebugger.h"

namespace {

// Until the desktop front end exists: the game world runs headless on the real
// clock over the player's data folder, up to the first screen that waits for the
// player (the character choice on a first run, else the money room).
int RunGameWorld() {
  engine::World world(std::make_unique<engine::RealClock>());
  engine::World::Scope scope(world);
  if (const auto opened = world.System<engine::Prefs>().OpenDataFolder(); !opened.ok()) {
    engine::Log::Error("Saved data not opened: " + opened.error().message);
    return 1;
  }
  if (const auto opened = platform::PlatformDataFolder::Open(); !opened.ok()) {
    engine::Log::Warning("Platform data not opened: " + opened.error().message);
  }
  engine::Log::Info("Zelvanor");
  const scene::GameScene scene = scene::BuildGameScene(world);
  bool quit = false;
  scene::GameProgressCustomDebugger::QuitApplication = [&quit] { quit = true; };
#ifndef NDEBUG
  // Debug builds: L cycles the languages, O shows the longest translations.
  world.CreateObject("LocalizationDebugger").AddComponent<shell::LocalizationDebugger>();
#endif
  const auto waitingForPlayer = [&] {
    const scene::GameSystemRoot* root = scene.root.Get();
    if (!root || root->StepFrame(6) < 0 || scene.loader->LoadingScreen->activeSelf()) return false;
    const bool choosing =
        root->CharacterSelectionMgr && root->CharacterSelectionMgr->gameObject().activeInHierarchy();
    return choosing || (root->MoneyRoomMgr && root->MoneyRoomMgr->gameObject().activeInHierarchy());
  };
  const auto frame = std::chrono::microseconds(16667);
  while (!quit && !waitingForPlayer() && world.RealtimeSinceStartup() < 10.0) {
    world.Step();
    std::this_thread::sleep_for(frame);
  }
  const scene::GameSystemRoot* root = scene.root.Get();
  const bool choosing =
      root && root->CharacterSelectionMgr && root->CharacterSelectionMgr->gameObject().activeInHierarchy();
  engine::Log::Info(!waitingForPlayer() ? "still loading"
                    : choosing          ? "waiting for the character choice"
                                        : "in the money room");
  world.Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "board")
    return app::RunBoardCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  if (argc > 1 && std::string_view(argv[1]) == "simulate")
    return app::RunSimulateCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr,
                                   app::StderrIsTerminal());
  return RunGameWorld();
}
