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
#include "app/online/NetTestRun.h"
#include "app/online/ServerAddress.h"
#include "board/build/BoardScene.h"
#include "economy/MoneyRoomMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "online/nettest/NetworkTestDebugger.h"
#include "platform/PlatformDataFolder.h"
#include "platform/TcpTransport.h"
#include "progression/CharacterSelectionMgr.h"
#include "scene/GameLoader.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/GameScene.h"
#include "scene/GameSystemRoot.h"
#include "services/ServeCommand.h"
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

// The services the game meets other players through: --server (kept as the saved
// setting for later runs), else the saved setting, else this machine.
constexpr const char* kServerSetting = "OnlineServer";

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

// The debug menu's network test goes through the chosen services; the in-process
// ones start only when it is opened.
void UseServices(std::optional<std::string> server) {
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
  auto game = std::make_shared<scene::GameScene>();
  app::GameHooks hooks;
  const std::optional<int> boardLevel = options.openBoard;
  hooks.build = [game, boardLevel, options](engine::World& world, std::function<void()> quit) {
    if (!OpenSavedData(world)) return false;
    UseServices(ServerSetting(options));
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
  online::NetworkTestDebugger::MakeTransport = nullptr;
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
  engine::Log::Info(!waitingForPlayer() ? "still loading"
                    : choosing          ? "waiting for the character choice"
                                        : "in the money room");
  world.Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
    case app::Options::Mode::NetTest:
      return RunNetTestCommand(options.value());
    case app::Options::Mode::Window:
      break;
  }
  return RunDesktopGame(options.value());
}
