// zelvanor-server: the online services on their own.
#include <iostream>

#include "services/ServeCommand.h"

int main(int argc, char** argv) {
  return services::RunServeCommand("zelvanor-server", std::vector<std::string>(argv + 1, argv + argc),
                                   std::cout, std::cerr);
}
