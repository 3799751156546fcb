/*
 * Renames an unusable file to a free ".corrupt" name beside it and logs the outcome.
 */
#include "platform/SetAside.h"

#include "engine/core/Log.h"

namespace platform {
namespace {

bool Taken(const std::filesystem::path& path) {
  std::error_code ec;
  // Looks at the link itself and not its target, so a dangling link also counts as a name in use.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt";
  if (!Taken(base)) return base;
  // Counting starts at 2 because the plain name is the first copy: with "a.corrupt" and
  // "a.corrupt.2" present, "a.corrupt.3" is returned.
  for (int n = 2;; ++n) {
    const std::filesystem::path numbered = base + "." + std::to_string(n);
    if (!Taken(numbered)) return numbered;
  }
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, const std::string& what,
                                              const std::string& reason, const std::string& tag) {
  const std::filesystem::path aside = FreeAsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    engine::Log::Warning(what + " not used (" + reason + ") and not moved aside: " + ec.message(), tag);
    return std::nullopt;
  }
  engine::Log::Warning(what + " not used (" + reason + "); kept as " + aside.string(), tag);
  return aside;
}

}  // namespace platform
