#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Result.h"

namespace engine {

// Where the game keeps the player's saved data. In order of precedence: the
// folder set with SetOverride (the command line), $ZELVANOR_DATA_DIR,
// $XDG_DATA_HOME/zelvanor (when absolute), ~/.local/share/zelvanor.
class DataFolder {
 public:
  static std::filesystem::path Path();
  static void SetOverride(std::optional<std::filesystem::path> folder);
  // Creates the folder (private to the user) when missing.
  static base::Result<std::filesystem::path> Ensure();
  // How the player picks another folder, for the advice on unusable saved
  // data ("set ZELVANOR_DATA_DIR to another folder" unless the front end,
  // which may offer a command-line option, says otherwise).
  static std::string OtherFolderHint();
  static void SetOtherFolderHint(std::string hint);
};

}  // namespace engine
