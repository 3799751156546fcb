#pragma once

#include <string>
#include <vector>

namespace shell {

// Country-flag pictures (sprite ids) from which the race kit picks
// participants' flags.
struct FlagPool {
  std::vector<std::string> flags;
};

}  // namespace shell
