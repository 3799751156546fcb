#include "platform/RemoteConfigFile.h"

#include <fstream>

namespace platform {

RemoteConfigFile RemoteConfigFile::Load(const std::filesystem::path& file, std::string* error) {
  RemoteConfigFile config;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return config;
  std::ifstream in(file);
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    if (error) *error = "remote configuration " + file.string() + " is not a JSON object; using defaults";
    return config;
  }
  config.items_ = std::move(json);
  return config;
}

const nlohmann::json* RemoteConfigFile::Item(const std::string& name) const {
  const auto it = items_.find(name);
  if (it == items_.end() || !it->is_object()) return nullptr;
  return &*it;
}

}  // namespace platform
