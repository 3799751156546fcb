/*
 * Looks up one field at a time and turns it into a plain value, falling back when it cannot. Each
 * reader goes through Find first, where a missing field ends quietly, then checks the type and
 * warns only when a value is present but unusable.
 */
#include "engine/core/JsonFields.h"

#include "engine/core/Log.h"

namespace engine {

// Null stands for missing, null-valued and not-an-object alike, so none of these warns. The
// pointer leads into the caller's document, which is held by reference and must outlive both this
// reader and the result.
const Json::Document* JsonFields::Find(std::string_view field) const {
  if (!object_.is_object()) return nullptr;
  const auto found = object_.find(field);
  if (found == object_.end() || found->is_null()) return nullptr;
  return &*found;
}

std::string JsonFields::PlaceOf(std::string_view field) const {
  // Without a path the field follows the file directly, as in "store.json: type".
  return file_ + ": " + (path_.empty() ? std::string(field) : path_ + "." + std::string(field));
}

void JsonFields::Warn(std::string_view field, std::string_view expected) const {
  Log::Warning(PlaceOf(field) + ": expected " + std::string(expected) + "; using the default", "Json");
}

std::string JsonFields::Text(std::string_view field, std::string fallback) const {
  const Json::Document* value = Find(field);
  if (!value) return fallback;
  if (value->is_string()) return value->get<std::string>();
  Warn(field, "a text");
  return fallback;
}

bool JsonFields::Bool(std::string_view field, bool fallback) const {
  const Json::Document* value = Find(field);
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  Warn(field, "true or false");
  return fallback;
}

int JsonFields::Int(std::string_view field, int fallback) const {
  const Json::Document* value = Find(field);
  if (!value) return fallback;
  // So 3 and 3.0 both give 3, while 3.5 warns and gives the fallback.
  if (value->is_number() && Json::FitsNumber<int>(*value)) {
    // FitsNumber allows a float only with a whole value inside the range.
    return value->is_number_float() ? static_cast<int>(value->get<double>())
                                    : static_cast<int>(value->get<long long>());
  }
  Warn(field, "a whole number");
  return fallback;
}

float JsonFields::Float(std::string_view field, float fallback) const {
  const Json::Document* value = Find(field);
  if (!value) return fallback;
  // Whole numbers pass too: 3 reads as 3.0.
  if (value->is_number() && Json::FitsNumber<float>(*value)) return value->get<float>();
  Warn(field, "a number");
  return fallback;
}

const Json::Document* JsonFields::Array(std::string_view field) const {
  const Json::Document* value = Find(field);
  if (!value) return nullptr;
  // An empty list is still returned, so null never means "no elements".
  if (value->is_array()) return value;
  Warn(field, "a list");
  return nullptr;
}

const Json::Document* JsonFields::Object(std::string_view field) const {
  const Json::Document* value = Find(field);
  if (!value) return nullptr;
  if (value->is_object()) return value;
  Warn(field, "an object");
  return nullptr;
}

}  // namespace engine
