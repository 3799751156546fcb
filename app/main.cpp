#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/BoardCommand.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

// Until the desktop front end exists: an empty world on the real clock for half a second.
int RunEmptyWorld() {
  engine::World world(std::make_unique<engine::RealClock>());
  engine::Log::Info("Zelvanor");
  const auto frame = std::chrono::microseconds(16667);
  while (world.RealtimeSinceStartup() < 0.5) {
    world.Step();
    std::this_thread::sleep_for(frame);
  }
  world.Quit();
  engine::Log::Info("ran " + std::to_string(world.time().frameCount) + " frames");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "board")
    return app::RunBoardCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  return RunEmptyWorld();
}
