/*
 * Starts the program and picks what it runs as. The words simulate and serve take their own
 * arguments straight away; everything else goes through the option parser, whose mode leads to a
 * board command, a headless run, a network test or the desktop window. For the window, a build
 * hook opens the saved data, settles the server and then builds the scene, in that order because
 * the server setting is kept with the saved data.
 */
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
#include "app/online/NetTestRun.h"
#include "app/online/ServerAddress.h"
#include "board/build/BoardScene.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "online/MatchmakingManager.h"
#include "online/nettest/NetworkTestDebugger.h"
#include "platform/PlatformDataFolder.h"
#include "platform/TcpOnlineServices.h"
#include "platform/TcpTransport.h"
#include "progression/CharacterSelectionMgr.h"
#include "scene/GameLoader.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/GameScene.h"
#include "scene/GameSystemRoot.h"
#include "services/ServeCommand.h"
#include "shell/debug/DebugMenuPanel.h"
#include "shell/localisation/LocalizationDebugger.h"

namespace {

// The services the game meets other players through: --server (kept as the saved
// setting for later runs), else the saved setting, else this machine.
constexpr const char* kServerSetting = "OnlineServer";

// Returns the --server value even when saving it fails, so this run still uses it. An empty stored
// string counts as no setting. It needs a current Prefs, so the build hook calls it after opening
// the saved data.
std::optional<std::string> ServerSetting(const app::Options& options) {
  engine::PrefsStore& saved = engine::Prefs::Current().Store();
  if (options.server) {
    if (!saved.SetString(kServerSetting, *options.server).ok())
      engine::Log::Warning("The server setting was not saved");
    return options.server;
  }
  const std::string kept = saved.GetString(kServerSetting);
  if (kept.empty()) return std::nullopt;
  return kept;
}

// The debug menu's network test and matchmaking go through the chosen services; the
// in-process ones start when either first needs them.
void UseServices(std::optional<std::string> server) {
  // Each factory keeps its own copy of server and resolves it when called, so a bad address shows
  // up then, as a logged error and a null result, and does not stop the start.
  online::MatchmakingManager::MakeServices = [server]() -> std::unique_ptr<platform::OnlineServices> {
    const auto chosen = app::ChooseServer(server, online::net::service::kDefaultPort);
    if (!chosen.ok()) {
      engine::Log::Error("No online services: " + chosen.error().message);
      return nullptr;
    }
    return std::make_unique<platform::TcpOnlineServices>(chosen.value().host, chosen.value().port);
  };
  online::NetworkTestDebugger::MakeTransport = [server]() -> std::unique_ptr<online::net::Transport> {
    const auto chosen = app::ChooseServer(server, online::net::service::kDefaultPort);
    if (!chosen.ok()) {
      engine::Log::Error("No online services: " + chosen.error().message);
      return nullptr;
    }
    platform::TcpTransportOptions transport;
    transport.host = chosen.value().host;
    transport.port = chosen.value().port;
    return std::make_unique<platform::TcpTransport>(transport);
  };
}

// `--nettest host|join`: the network test scene without a window.
int RunNetTestCommand(const app::Options& options) {
  // Takes --server as given and neither reads nor stores the saved setting.
  const auto chosen = app::ChooseServer(options.server, online::net::service::kDefaultPort);
  if (!chosen.ok()) {
    std::cerr << "zelvanor: " << chosen.error().message << "\n";
    return 2;
  }
  return app::RunNetTest(options.netTestHost, chosen.value(), std::cout);
}

// The desktop game: the scene built into the window's world; the debug menu's quit
// entry closes the window.
int RunDesktopGame(const app::Options& options) {
  // Shared by the two hooks: build fills it in and the debug menu hook reads it later.
  auto game = std::make_shared<scene::GameScene>();
  app::GameHooks hooks;
  const std::optional<int> boardLevel = options.openBoard;
  hooks.build = [game, boardLevel, options](engine::World& world, std::function<void()> quit) {
    if (!app::OpenSavedData(world)) return false;
    UseServices(ServerSetting(options));
    // A board takes the place of the whole game scene, so the quit callback and the debug helper
    // are passed over too.
    if (boardLevel) {
      board::BoardScene::Open(world, {.level = *boardLevel});
      return true;
    }
    engine::Log::Info("Zelvanor");
    *game = scene::BuildGameScene(world);
    // Moved into a static, which would outlive the window if it were not cleared after the run.
    scene::GameProgressCustomDebugger::QuitApplication = std::move(quit);
#ifndef NDEBUG
    // Debug builds: L cycles the languages, O shows the longest translations.
    world.CreateObject("LocalizationDebugger").AddComponent<shell::LocalizationDebugger>();
#endif
    return true;
  };
  hooks.toggleDebugMenu = [game] {
    // A board run does not fill the scene in, so there may be no menu to toggle.
    if (game->debugMenu) game->debugMenu->Toggle();
  };
  const int code = app::DesktopGame(options, std::move(hooks)).Run();
  // The temporary DesktopGame is gone by now. These statics would keep the quit function and the
  // captured server past the run, so they are cleared before the exit code is returned.
  scene::GameProgressCustomDebugger::QuitApplication = nullptr;
  online::NetworkTestDebugger::MakeTransport = nullptr;
  online::MatchmakingManager::MakeServices = nullptr;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Matched only as the first argument and before the options are parsed; argv + 2 passes on
  // whatever follows, which may be nothing.
  if (argc > 1 && std::string_view(argv[1]) == "simulate")
    return app::RunSimulateCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr,
                                   app::StderrIsTerminal());
  if (argc > 1 && std::string_view(argv[1]) == "serve")
    return services::RunServeCommand("zelvanor serve", std::vector<std::string>(argv + 2, argv + argc),
                                     std::cout, std::cerr);
  // Advice on unusable saved data names the option this program offers.
  engine::DataFolder::SetOtherFolderHint("start with --data-dir and another folder");
  const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.ok()) {
    std::cerr << "zelvanor: " << options.error().message << "\n";
    return 2;
  }
  // The player's console gets warnings and errors; the developers' lines with --verbose.
  engine::Log::SetConsoleLevel(options.value().verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  // Set before the switch so that it is in place for whichever mode opens the data folder.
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
    case app::Options::Mode::NetTest:
      return RunNetTestCommand(options.value());
    // The one mode that leaves the switch; the others return from it.
    case app::Options::Mode::Window:
      break;
  }
  return RunDesktopGame(options.value());
}
