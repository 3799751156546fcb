#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Result.h"

// The one strict reader of the game's asset files (assets/*.json): every
// reader of a tunable table goes through it, so a designer's mistake always
// reads "<file>: <field>: <what went wrong>" and nothing unknown or missing
// passes unnoticed. Nothing here throws.
namespace base {

using AssetJson = nlohmann::json;

// Where in an asset a value sits, for its errors: the file (and, if the
// reader likes, a label such as "level 4") and the field's path below it,
// "products[3].prices".
class AssetField {
 public:
  explicit AssetField(std::string source) : source_(std::move(source)) {}
  // A field whose path the reader has written itself, "Levels[0].Parts".
  AssetField(std::string source, std::string path) : source_(std::move(source)), path_(std::move(path)) {}

  AssetField operator/(std::string_view name) const;
  AssetField operator[](std::size_t index) const;
  const std::string& Path() const { return path_; }

  // "<source>: <path>: <what>", or "<source>: <what>" at the top.
  Error Fail(std::string_view what) const;

 private:
  std::string source_;
  std::string path_;
};

// The document, or "<source>: not valid JSON: ..." for bad syntax, a number
// too large for a double or nesting too deep.
Result<AssetJson> ParseAsset(std::string_view text, std::string_view source);

// An object holding exactly the fields `required` (and any of `optional`):
// anything else is an "unknown field", a required one absent is "missing".
std::optional<Error> CheckFields(const AssetJson& object, std::initializer_list<std::string_view> required,
                                 const AssetField& at, std::initializer_list<std::string_view> optional = {});
// The same for names known only when the game runs (a table with an entry for each of a list).
std::optional<Error> CheckFields(const AssetJson& object, std::span<const std::string_view> required,
                                 const AssetField& at);

// A whole number within 64 bits (no fraction, no exponent beyond the range).
std::optional<std::int64_t> WholeNumber(const AssetJson& value);
// A whole number from `least` to `most`: "expected a whole number from <least> to <most>".
Result<std::int64_t> ReadWhole(const AssetJson& value, std::int64_t least, std::int64_t most,
                               const AssetField& at);
// true or false: "expected true or false".
Result<bool> ReadFlag(const AssetJson& value, const AssetField& at);
// A string: "expected a text".
Result<std::string> ReadText(const AssetJson& value, const AssetField& at);

// A colour written "#RRGGBB" or "#RRGGBBAA", each channel from 0 to 1.
struct AssetColour {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};
// `what` names the value in the error: expected <what> "#RRGGBB" or "#RRGGBBAA".
Result<AssetColour> ReadColour(const AssetJson& value, const AssetField& at,
                               std::string_view what = "a colour");

}  // namespace base
