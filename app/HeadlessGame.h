#pragma once

#include <ostream>

namespace app {

// `--headless`: the game world runs without a window on the real clock over the
// player's data folder, up to the first screen that waits for the player (the
// character choice on a first run, else the money room), then quits. 0 when it got
// there within `limitSeconds` of real time; 1, with one line on `errors`, when the
// saved data cannot be opened or the boot did not get there in time.
int RunHeadlessGame(double limitSeconds, std::ostream& errors);

// The time the boot is given: several times what it takes.
inline constexpr double kHeadlessBootSeconds = 10.0;

}  // namespace app
