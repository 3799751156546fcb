#pragma once

#include <ostream>

#include "app/online/ServerAddress.h"

namespace app {

// The network test scene without a window, through the online services: the host
// lists its game in the lobby and the joiner finds it there; each side clicks its
// own cells in turn ((0,0) and (2,2) for the host, (1,1) and (3,3) for the joiner)
// and, once both see the four cubes coloured, writes them to `out` and ends.
// 0 when the scene was played through, 1 when it was not within 30 s.
int RunNetTest(bool host, const ServerAddress& server, std::ostream& out);

}  // namespace app
