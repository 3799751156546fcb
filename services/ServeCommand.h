#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "services/Server.h"

namespace services {

// The words of `serve [--port P] [--bind ADDR]`; a bad one is an error naming it.
base::Result<ServerOptions> ParseServeArguments(const std::vector<std::string>& args);

// Serves until the process ends, as zelvanor-server and `zelvanor serve` both do;
// the listening address goes to `out` once the port is bound. 2 for bad
// arguments, 1 when the address cannot be listened on.
int RunServeCommand(std::string_view program, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace services
