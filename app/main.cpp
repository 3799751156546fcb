#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/BoardCommand.h"
#include "app/HeadlessGame.h"
#include "app/SavedData.h"
#include "app/SimulateCommand.h"
#include "app/cli/Options.h"
#include "app/game/DesktopGame.h"
#include "board/build/BoardScene.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/GameScene.h"
#include "shell/DebugMenuPanel.h"
#include "shell/LocalizationDebugger.h"

namespace {

// The desktop game: the scene built into the window's world; the debug menu's quit
// entry closes the window.
int RunDesktopGame(const app::Options& options) {
  auto game = std::make_shared<scene::GameScene>();
  app::GameHooks hooks;
  const std::optional<int> boardLevel = options.openBoard;
  hooks.build = [game, boardLevel](engine::World& world, std::function<void()> quit) {
    if (!app::OpenSavedData(world)) return false;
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
      return app::RunHeadlessGame(app::kHeadlessBootSeconds, std::cerr);
    case app::Options::Mode::Window:
      break;
  }
  return RunDesktopGame(options.value());
}
