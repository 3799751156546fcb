#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/BoardCommand.h"
#include "app/SimulateCommand.h"
#include "app/cli/Options.h"
#include "app/game/DesktopGame.h"
#include "board/build/BoardScene.h"
#include "economy/MoneyRoomMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "platform/PlatformDataFolder.h"
#include "progression/CharacterSelectionMgr.h"
#include "scene/GameLoader.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/GameScene.h"
#include "scene/GameSystemRoot.h"
#include "shell/DebugMenuPanel.h"
#include "shell/LocalizationDebugger.h"

namespace {

// The player's saved data, for the headless boot and the window alike.
bool OpenSavedData(engine::World& world) {
  if (const auto opened = world.System<engine::Prefs>().OpenDataFolder(); !opened.ok()) {
    engine::Log::Error("Saved data not opened: " + opened.error().message);
    return false;
  }
  if (const auto opened = platform::PlatformDataFolder::Open(); !opened.ok()) {
    engine::Log::Warning("Platform data not opened: " + opened.error().message);
  }
  return true;
}

// The desktop game: the scene built into the window's world; the debug menu's quit
// entry closes the window.
int RunDesktopGame(const app::Options& options) {
  auto game = std::make_shared<scene::GameScene>();
  app::GameHooks hooks;
  const std::optional<int> boardLevel = options.openBoard;
  hooks.build = [game, boardLevel](engine::World& world, std::function<void()> quit) {
    if (!OpenSavedData(world)) return false;
    if (boardLevel) {
      board::BoardScene::Open(world, {.level = *boardLevel});
      return true;
    }
    engine::Log::Info("Zelvanor");
    *game = scene::BuildGameScene(world);
    scene::GameProgressCustomDebugger::QuitApplication = std::move(quit);
#ifndef NDEBUG
    // Debug builds: L cycles the languages, O shows the longest translations.
    world.CreateObject("LocalizationDebugger").AddComponent<shell::LocalizationDebugger>();
#endif
    return true;
  };
  hooks.toggleDebugMenu = [game] {
    if (game->debugMenu) game->debugMenu->Toggle();
  };
  const int code = app::DesktopGame(options, std::move(hooks)).Run();
  scene::GameProgressCustomDebugger::QuitApplication = nullptr;
  return code;
}

// `--headless`: the game world runs without a window on the real clock over the
// player's data folder, up to the first screen that waits for the player (the
// character choice on a first run, else the money room).
int RunGameWorld() {
  engine::World world(std::make_unique<engine::RealClock>());
  engine::World::Scope scope(world);
  if (!OpenSavedData(world)) return 1;
  engine::Log::Info("Zelvanor");
  const scene::GameScene game = scene::BuildGameScene(world);
  bool quit = false;
  scene::GameProgressCustomDebugger::QuitApplication = [&quit] { quit = true; };
#ifndef NDEBUG
  // Debug builds: L cycles the languages, O shows the longest translations.
  world.CreateObject("LocalizationDebugger").AddComponent<shell::LocalizationDebugger>();
#endif
  const auto waitingForPlayer = [&] {
    const scene::GameSystemRoot* root = game.root.Get();
    if (!root || root->StepFrame(6) < 0 || game.loader->LoadingScreen->activeSelf()) return false;
    const bool choosing =
        root->CharacterSelectionMgr && root->CharacterSelectionMgr->gameObject().activeInHierarchy();
    return choosing || (root->MoneyRoomMgr && root->MoneyRoomMgr->gameObject().activeInHierarchy());
  };
  const auto frame = std::chrono::microseconds(16667);
  while (!quit && !waitingForPlayer() && world.RealtimeSinceStartup() < 10.0) {
    world.Step();
    std::this_thread::sleep_for(frame);
  }
  const scene::GameSystemRoot* root = game.root.Get();
  const bool choosing =
      root && root->CharacterSelectionMgr && root->CharacterSelectionMgr->gameObject().activeInHierarchy();
  // The run's one result, printed whatever the console's log level.
  std::cout << (!waitingForPlayer() ? "still loading"
                : choosing          ? "waiting for the character choice"
                                    : "in the money room")
            << '\n';
  world.Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "simulate")
    return app::RunSimulateCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr,
                                   app::StderrIsTerminal());
  // Advice on unusable saved data names the option this program offers.
  engine::DataFolder::SetOtherFolderHint("start with --data-dir and another folder");
  const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.ok()) {
    std::cerr << "zelvanor: " << options.error().message << "\n";
    return 2;
  }
  // The player's console gets warnings and errors; the developers' lines with --verbose.
  engine::Log::SetConsoleLevel(options.value().verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  if (options.value().dataDir)
    engine::DataFolder::SetOverride(std::filesystem::path(*options.value().dataDir));
  switch (options.value().mode) {
    case app::Options::Mode::Help:
      std::cout << app::UsageText();
      return 0;
    case app::Options::Mode::Board:
      return app::RunBoardCommand(options.value().boardArgs, std::cout, std::cerr);
    case app::Options::Mode::Headless:
      return RunGameWorld();
    case app::Options::Mode::Window:
      break;
  }
  return RunDesktopGame(options.value());
}
