#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// `zelvanor board ...`: prints the board a level deals, then the centers each
// given line completes. `args` are the words after "board". Returns the exit
// code: 0 on success, 1 when the recipes cannot be read or the output cannot
// be written, 2 for bad arguments.
int RunBoardCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
