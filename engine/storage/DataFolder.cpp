/*
 * Picks the folder for saved data from the process-wide override, the environment or the working
 * directory, and creates it on request. No result is remembered between calls, so a change to the
 * override or to a variable shows at the next Path(). The override and the hint share one mutex,
 * so both can be set and read from several threads.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

std::mutex overrideMutex;
std::optional<std::filesystem::path> overrideFolder;
std::string otherFolderHint = "set ZELVANOR_DATA_DIR to another folder";

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty text counts as unset, so the search moves on to the next source.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path DataFolder::Path() {
  {
    std::lock_guard lock(overrideMutex);
    if (overrideFolder) return *overrideFolder;
  }
  if (auto folder = FromEnvironment("ZELVANOR_DATA_DIR")) return *folder;
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
  if (auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "zelvanor";
  if (auto home = FromEnvironment("HOME")) return *home / ".local" / "share" / "zelvanor";
  return std::filesystem::current_path() / "zelvanor-data";
}

void DataFolder::SetOverride(std::optional<std::filesystem::path> folder) {
  std::lock_guard lock(overrideMutex);
  overrideFolder = std::move(folder);
}

std::string DataFolder::OtherFolderHint() {
  std::lock_guard lock(overrideMutex);
  return otherFolderHint;
}

void DataFolder::SetOtherFolderHint(std::string hint) {
  std::lock_guard lock(overrideMutex);
  otherFolderHint = std::move(hint);
}

base::Result<std::filesystem::path> DataFolder::Ensure() {
  const std::filesystem::path folder = Path();
  std::error_code error;
  const bool created = std::filesystem::create_directories(folder, error);
  if (error) return base::Error{"cannot create data folder " + folder.string() + ": " + error.message()};
  // Only a folder made by this call has its permissions replaced; one that was already there keeps
  // its own.
  if (created) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
  }
  return folder;
}

}  // namespace engine
