#include "shell/RemoteRecordReader.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace shell {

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
  if (field->is_number_integer() && field->get<long long>() >= std::numeric_limits<int>::min() &&
      field->get<long long>() <= std::numeric_limits<int>::max()) {
    value = static_cast<int>(field->get<long long>());
  } else {
    WrongType(name);
  }
}

void RemoteRecordReader::Field(const char* name, float& value) const {
  const auto* field = Find(name);
  if (!field) return;
  if (field->is_number() && std::isfinite(field->get<double>()))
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
