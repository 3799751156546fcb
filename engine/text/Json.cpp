/*
 * Parses text into a document without exceptions, reporting the library's discarded result as
 * nullopt.
 */
#include "engine/text/Json.h"

namespace engine::Json {

std::optional<Document> Parse(std::string_view text) {
  Document document = Document::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return std::nullopt;
  return document;
}

}  // namespace engine::Json
