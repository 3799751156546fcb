/*
 * Turns JSON text into checked values, reporting a refusal as an Error that begins with the source
 * and the path. A caller parses the text, checks an object's field names, then reads its members
 * one by one, passing an AssetField that gains a step for each level it descends. The AssetField
 * operators build a new object and leave the old one unchanged, so one parent can serve many
 * children.
 */
#include "base/AssetReader.h"

#include <algorithm>
#include <limits>

namespace base {

AssetField AssetField::operator/(std::string_view name) const {
  // The dot goes only between steps: an empty path plus "products" gives "products", and adding
  // "prices" gives "products.prices".
  return {source_, path_.empty() ? std::string(name) : path_ + "." + std::string(name)};
}

AssetField AssetField::operator[](std::size_t index) const {
  return {source_, path_ + "[" + std::to_string(index) + "]"};
}

Error AssetField::Fail(std::string_view what) const {
  return {source_ + ": " + (path_.empty() ? std::string() : path_ + ": ") + std::string(what)};
}

Result<AssetJson> ParseAsset(std::string_view text, std::string_view source) {
  try {
    return AssetJson::parse(text);
  } catch (const AssetJson::exception& error) {
    return Error{std::string(source) + ": not valid JSON: " + error.what()};
  }
}

namespace {

std::optional<Error> CheckNames(const AssetJson& object, std::span<const std::string_view> required,
                                std::span<const std::string_view> optional, const AssetField& at) {
  // Has to come first: items() also walks arrays, with the index as key, so [1, 2] would be
  // reported as an unknown field "0".
  if (!object.is_object()) return at.Fail("expected an object");
  const auto listed = [](std::span<const std::string_view> names, std::string_view key) {
    return std::find(names.begin(), names.end(), key) != names.end();
  };
  // Unknown names are reported before missing ones, so a misspelt field is shown as it was
  // written: with "h" required and "H" given, the error names "H".
  for (const auto& [key, value] : object.items())
    if (!listed(required, key) && !listed(optional, key)) return (at / key).Fail("unknown field");
  for (std::string_view name : required)
    if (!object.contains(name)) return (at / name).Fail("missing");
  return std::nullopt;
}

}  // namespace

std::optional<Error> CheckFields(const AssetJson& object, std::initializer_list<std::string_view> required,
                                 const AssetField& at, std::initializer_list<std::string_view> optional) {
  return CheckNames(object, {required.begin(), required.size()}, {optional.begin(), optional.size()}, at);
}

std::optional<Error> CheckFields(const AssetJson& object, std::span<const std::string_view> required,
                                 const AssetField& at) {
  return CheckNames(object, required, {}, at);
}

std::optional<std::int64_t> WholeNumber(const AssetJson& value) {
  // Tested before is_number_integer(), which is also true for unsigned values; without the range
  // check, 9223372036854775808 would turn negative in the cast.
  if (value.is_number_unsigned()) {
    const auto number = value.get<AssetJson::number_unsigned_t>();
    if (number > static_cast<AssetJson::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  // What is left here is a negative integer or one built as signed; 2.0 is held as a float and
  // falls through to nullopt.
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

Result<std::int64_t> ReadWhole(const AssetJson& value, std::int64_t least, std::int64_t most,
                               const AssetField& at) {
  const auto number = WholeNumber(value);
  if (!number || *number < least || *number > most)
    return at.Fail("expected a whole number from " + std::to_string(least) + " to " + std::to_string(most));
  return *number;
}

Result<bool> ReadFlag(const AssetJson& value, const AssetField& at) {
  if (!value.is_boolean()) return at.Fail("expected true or false");
  return value.get<bool>();
}

Result<std::string> ReadText(const AssetJson& value, const AssetField& at) {
  if (!value.is_string()) return at.Fail("expected a text");
  return value.get<std::string>();
}

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

Result<AssetColour> ReadColour(const AssetJson& value, const AssetField& at, std::string_view what) {
  const auto refuse = [&] {
    return at.Fail("expected " + std::string(what) + " \"#RRGGBB\" or \"#RRGGBBAA\"");
  };
  if (!value.is_string()) return refuse();
  const std::string& text = value.get_ref<const std::string&>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return refuse();
  float channels[4] = {1, 1, 1, 1};
  // The condition requires the second digit of pair i to lie inside the text: 7 characters give
  // pairs 0 to 2 and leave alpha at 1, 9 characters give pair 3 as well.
  for (std::size_t i = 0; 2 + 2 * i < text.size(); ++i) {
    const auto high = HexDigit(text[1 + 2 * i]);
    const auto low = HexDigit(text[2 + 2 * i]);
    if (!high || !low) return refuse();
    // For "80" this is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502; "FF" gives exactly 1.
    channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return AssetColour{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace base
