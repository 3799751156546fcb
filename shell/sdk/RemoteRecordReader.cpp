/*
 * Each Field overload looks its name up through Find and writes the caller's variable only if the
 * JSON value has a fitting type and range. Otherwise the variable keeps what it held, which is how
 * a record's defaults survive.
 */
#include "shell/sdk/RemoteRecordReader.h"

#include "engine/core/Log.h"
#include "engine/text/Json.h"

namespace shell {

// An explicit null counts as absent, so it causes no warning. The pointer leads into the caller's
// JSON, which must outlive the reader.
const nlohmann::json* RemoteRecordReader::Find(const char* name) const {
  const auto it = item_.find(name);
  return it == item_.end() || it->is_null() ? nullptr : &*it;
}

void RemoteRecordReader::WrongType(const char* name) const {
  engine::Log::Warning(recordName_ + "." + name + " has the wrong type; keeping its default", "RemoteConfig");
}

void RemoteRecordReader::Field(const char* name, bool& value) const {
  const auto* field = Find(name);
  if (!field) return;
  if (field->is_boolean())
    value = field->get<bool>();
  else
    WrongType(name);
}

void RemoteRecordReader::Field(const char* name, int& value) const {
  const auto* field = Find(name);
  if (!field) return;
  // An unsigned number such as 18446744073709551615 must not wrap round into range.
  if (field->is_number_integer() && engine::Json::FitsNumber<int>(*field)) {
    // The range check comes first, so the narrowing cast does not change the number.
    value = static_cast<int>(field->get<long long>());
  } else {
    WrongType(name);
  }
}

void RemoteRecordReader::Field(const char* name, std::uint32_t& value) const {
  const auto* field = Find(name);
  if (!field) return;
  // A whole number written as 3.0 is stored as floating point and is refused here.
  if (field->is_number_integer() && engine::Json::FitsNumber<std::uint32_t>(*field)) {
    value = static_cast<std::uint32_t>(field->get<long long>());
  } else {
    WrongType(name);
  }
}

void RemoteRecordReader::Field(const char* name, float& value) const {
  const auto* field = Find(name);
  if (!field) return;
  // Integers are accepted too, so 2 reads as 2.0.
  if (field->is_number() && engine::Json::FitsNumber<float>(*field))
    value = field->get<float>();
  else
    WrongType(name);
}

void RemoteRecordReader::Field(const char* name, std::string& value) const {
  const auto* field = Find(name);
  if (!field) return;
  if (field->is_string())
    value = field->get<std::string>();
  else
    WrongType(name);
}

}  // namespace shell
