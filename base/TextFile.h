#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "base/Result.h"

namespace base {

// Generous caps for the files the game reads whole, by kind. A file above its cap
// is refused rather than read: a stray link to a device or a huge file must not
// grow the game until memory runs out.
struct TextFileCap {
  static constexpr std::size_t kRecipe = 1 << 20;       // a level list or one trial recipe
  static constexpr std::size_t kResource = 16 << 20;    // a built-in resource (sheet, catalogue)
  static constexpr std::size_t kSavedRecord = 4 << 20;  // a small record kept in the data folder
};

// The whole content of a regular file of at most `maxBytes` bytes. Anything else
// (missing, a folder, a device, a pipe, too large, unreadable) is an Error whose
// message names the path and the reason.
Result<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace base
