#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/BoardCommand.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "board")
    return app::RunBoardCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  engine::Log::Info("Zelvanor");
  return 0;
}
