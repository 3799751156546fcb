#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/cli/ScriptEvent.h"
#include "base/Result.h"

namespace app {

// A demo or test script: one event per line, "<seconds> <command> [arguments]", in time
// order. Blank lines and lines starting with '#' are skipped. Commands:
//   click X Y            press and release at window pixel (X, Y), from the top left
//   press X Y / move X Y / release X Y
//   click-object PATH    click the centre of the active UI object named by PATH: its last
//                        name is the object's, earlier names are ancestors in order
//                        ("NavBar/Shop" finds Canvas/NavBar/NavBarRoot/Shop)
//   key NAME             press and release a key (names as KeyFromName)
//   key-down NAME / key-up NAME
//   type TEXT            the rest of the line, typed into the focused field
//   screenshot FILE      write this frame to a PNG
//   quit                 close the game
// A malformed line is an error that names its number; so is a time past a day.
base::Result<std::vector<ScriptEvent>> ParseScript(std::string_view text);

// The largest script read: far beyond any hand-written one, small enough that a
// device or a huge file named by mistake is refused rather than read.
inline constexpr std::size_t kScriptCap = 1 << 20;

// The script in the regular file at `path` (a folder, a device or a pipe is
// refused), parsed.
base::Result<std::vector<ScriptEvent>> LoadScriptFile(const std::filesystem::path& path);

}  // namespace app
