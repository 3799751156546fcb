/*
 * Reads the records into one JSON object that is looked up by name; a missing, unreadable or
 * malformed file still gives a usable object, with no records.
 */
#include "platform/RemoteConfigFile.h"

#include "base/TextFile.h"
#include "engine/text/Json.h"

namespace platform {

RemoteConfigFile RemoteConfigFile::Load(const std::filesystem::path& file, std::string* error) {
  RemoteConfigFile config;
  std::error_code ec;
  // A missing file is normal and leaves `error` untouched.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return config;
  const auto text = base::ReadTextFile(file, base::TextFileCap::kSavedRecord);
  if (!text) {
    if (error) *error = "remote configuration not read: " + text.error().message + "; using defaults";
    return config;
  }
  config = Parse(text.value());
  // Parse knows no file name, so it only flags the failure and the message is made here.
  if (!config.valid_ && error)
    *error = "remote configuration " + file.string() + " is not a JSON object; using defaults";
  return config;
}

RemoteConfigFile RemoteConfigFile::Parse(std::string_view text) {
  RemoteConfigFile config;
  auto json = engine::Json::Parse(text);
  if (!json || !json->is_object()) {
    config.valid_ = false;
    return config;
  }
  config.items_ = *std::move(json);
  return config;
}

const nlohmann::json* RemoteConfigFile::Item(const std::string& name) const {
  const auto it = items_.find(name);
  // A scalar or list counts as absent: {"A": 1} gives null for A.
  if (it == items_.end() || !it->is_object()) return nullptr;
  return &*it;
}

}  // namespace platform
