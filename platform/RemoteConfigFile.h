#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// remote-config.json in the data folder: one object per remote record,
// {"RecordName": {"Field": value, ...}, ...}. A missing file means no record.
class RemoteConfigFile {
 public:
  RemoteConfigFile() = default;

  // A corrupt file reads as no records and reports why in `error`.
  static RemoteConfigFile Load(const std::filesystem::path& file, std::string* error = nullptr);
  // The records in `text`; text that is not a JSON object holds none.
  static RemoteConfigFile Parse(std::string_view text);

  // The record stored under `name`, or null.
  const nlohmann::json* Item(const std::string& name) const;

 private:
  nlohmann::json items_ = nlohmann::json::object();
  bool valid_ = true;
};

}  // namespace platform
