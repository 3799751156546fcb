#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace app::testing {

// What a command gave back: its exit code and everything it wrote.
struct Outcome {
  int code;
  std::string out, err;
};

// Runs a command of the form `int Run(args, out, err, extra...)` on string streams.
template <class Command, class... Extra>
Outcome RunCommand(Command command, const std::vector<std::string>& args, Extra&&... extra) {
  std::ostringstream out, err;
  const int code = command(args, out, err, std::forward<Extra>(extra)...);
  return {code, out.str(), err.str()};
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace app::testing
