#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// `zelvanor simulate ...`: the balancing simulator. Plays the given number of
// games at each level and prints one line per level, in level order, on `out`;
// `args` are the words after "simulate". With `showProgress` a progress line
// (levels done, games per second, time left) is kept up to date on `err`.
// Returns the exit code: 0 on success, 1 when the game data cannot be read or
// the output cannot be written, 2 for bad arguments.
int RunSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       bool showProgress);

// Whether the standard error stream is a terminal, where a progress line can
// be rewritten in place.
bool StderrIsTerminal();

}  // namespace app
