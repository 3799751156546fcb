#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// JSON of plain records. Records describe their fields with nlohmann's
// NLOHMANN_DEFINE_TYPE_* macros (fields are written in name order).
// Nothing here throws: unreadable text reads as the caller's default.
namespace Json {

using Document = nlohmann::json;

// The parsed document, or nothing when the text is not JSON.
std::optional<Document> Parse(std::string_view text);

template <class T>
std::string Write(const T& value) {
  return Document(value).dump();
}

// The value read from `text`, or `fallback` when the text is empty, not JSON
// or does not match T.
template <class T>
T ReadOr(std::string_view text, T fallback) {
  std::optional<Document> document = Parse(text);
  if (!document) return fallback;
  try {
    return document->get<T>();
  } catch (const nlohmann::json::exception&) {
    return fallback;
  }
}

}  // namespace Json
}  // namespace engine
