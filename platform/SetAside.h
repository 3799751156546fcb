#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Moves a saved file the game cannot use out of the way, so that the next save
// does not write over what the player had: "<file>.corrupt", or the first free
// "<file>.corrupt.2", ".3"... when earlier copies are kept already. The warning
// logged names the file, where it went and `reason` (which says whether the
// content was damaged or the file could not be read at all). The new name, or
// nothing when the file could not be moved (the warning then says so).
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, const std::string& what,
                                              const std::string& reason, const std::string& tag);

// The name a damaged `file` is kept under: the first of "<file>.corrupt",
// "<file>.corrupt.2", ... that is free.
std::filesystem::path FreeAsideName(const std::filesystem::path& file);

}  // namespace platform
