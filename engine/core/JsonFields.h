#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Json.h"

namespace engine {

// Reads the fields of one JSON object of an outside file (a shipped asset, a
// record in the data folder). A field that is missing or null takes its
// default; a field of the wrong type (or a number the type cannot hold) takes
// its default too, with a warning that names the file and the field, so one
// bad value never stops the game.
class JsonFields {
 public:
  // `file` names the file, `path` the object in it ("products[2]"; empty for the
  // document itself): warnings read "store.json: products[2].type: ...".
  JsonFields(const Json::Document& object, std::string file, std::string path = {})
      : object_(object), file_(std::move(file)), path_(std::move(path)) {}

  std::string Text(std::string_view field, std::string fallback) const;
  bool Bool(std::string_view field, bool fallback) const;
  int Int(std::string_view field, int fallback) const;
  float Float(std::string_view field, float fallback) const;
  // The field when it is an array or an object (else none, with a warning).
  const Json::Document* Array(std::string_view field) const;
  const Json::Document* Object(std::string_view field) const;

  // Where a field is, for the warnings of a caller that checks values itself.
  std::string PlaceOf(std::string_view field) const;
  void Warn(std::string_view field, std::string_view expected) const;

 private:
  const Json::Document* Find(std::string_view field) const;

  const Json::Document& object_;
  std::string file_;
  std::string path_;
};

}  // namespace engine
