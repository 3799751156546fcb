#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// Copies the fields of one remote-configuration record into its typed
// fields. A field that is absent or of the wrong type keeps its default.
class RemoteRecordReader {
 public:
  RemoteRecordReader(const nlohmann::json& item, std::string_view recordName)
      : item_(item), recordName_(recordName) {}

  void Field(const char* name, bool& value) const;
  void Field(const char* name, int& value) const;
  void Field(const char* name, std::uint32_t& value) const;
  void Field(const char* name, float& value) const;
  void Field(const char* name, std::string& value) const;

 private:
  const nlohmann::json* Find(const char* name) const;
  void WrongType(const char* name) const;

  const nlohmann::json& item_;
  std::string recordName_;
};

}  // namespace shell
