#include "economy/rules/MoneyRoomTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace economy {
namespace {

using nlohmann::json;

// Where an error happened, e.g. "money-room.json: scaleSettings[3]".
struct Place {
  std::string prefix;
  std::string separator = ".";
  base::Error Error(std::string_view field, std::string_view what) const {
    return {prefix + separator + std::string(field) + ": " + std::string(what)};
  }
};

std::optional<base::Error> CheckFields(const json& object, std::initializer_list<std::string_view> known,
                                       const Place& place, const std::string& path) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end())
      return place.Error(path + key, "unknown field");
  }
  for (std::string_view name : known) {
    if (!object.contains(name)) return place.Error(path + std::string(name), "missing");
  }
  return std::nullopt;
}

std::optional<std::int64_t> WholeNumber(const json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<json::number_unsigned_t>();
    if (number > static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

std::optional<base::Error> ReadCount(const json& value, const Place& place, std::string_view field,
                                     int& out) {
  const auto number = WholeNumber(value);
  if (!number || *number < 1 || *number > MoneyRoomTable::kMaxCells)
    return place.Error(field,
                       "expected a whole number from 1 to " + std::to_string(MoneyRoomTable::kMaxCells));
  out = static_cast<int>(*number);
  return std::nullopt;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadColor(const std::string& text, PackLook& look) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const auto high = HexDigit(text[1 + 2 * i]);
    const auto low = HexDigit(text[2 + 2 * i]);
    if (!high || !low) return false;
    channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  look.r = channels[0];
  look.g = channels[1];
  look.b = channels[2];
  look.a = channels[3];
  return true;
}

std::optional<base::Error> ReadLook(const json& value, const Place& place, PackLook& out) {
  if (!value.is_object()) return place.Error("packMaterial", "expected an object with name and color");
  if (auto error = CheckFields(value, {"name", "color"}, place, "packMaterial.")) return error;
  const json& name = value["name"];
  if (!name.is_string() || name.get<std::string>().empty())
    return place.Error("packMaterial.name", "expected a name");
  out.name = name.get<std::string>();
  const json& color = value["color"];
  if (!color.is_string() || !ReadColor(color.get<std::string>(), out))
    return place.Error("packMaterial.color", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  return std::nullopt;
}

base::Result<MoneyRoomRow> ReadRow(const json& value, const Place& place) {
  if (!value.is_object()) return base::Error{place.prefix + ": expected a level object"};
  if (auto error = CheckFields(value, {"w", "l", "h", "cameraScale", "packSize", "packMaterial"}, place, ""))
    return *error;
  MoneyRoomRow row;
  if (auto error = ReadCount(value["w"], place, "w", row.level.w)) return *error;
  if (auto error = ReadCount(value["l"], place, "l", row.level.l)) return *error;
  if (auto error = ReadCount(value["h"], place, "h", row.level.h)) return *error;
  const json& scale = value["cameraScale"];
  if (!scale.is_number() || !std::isfinite(scale.get<double>()) || scale.get<double>() <= 0 ||
      scale.get<double>() > 1000)
    return place.Error("cameraScale", "expected a number above 0 and at most 1000");
  row.level.cameraScale = static_cast<float>(scale.get<double>());
  const auto packSize = WholeNumber(value["packSize"]);
  if (!packSize || *packSize < 1 || *packSize > std::numeric_limits<int>::max())
    return place.Error(
        "packSize", "expected a whole number from 1 to " + std::to_string(std::numeric_limits<int>::max()));
  row.level.packSize = static_cast<int>(*packSize);
  if (auto error = ReadLook(value["packMaterial"], place, row.packMaterial)) return *error;
  return row;
}

// The fill keeps the columns of the block both levels share, so a level may
// not drop any of them; and a level that adds no pack could never be left.
std::optional<base::Error> CheckGrowth(const MoneyRoomLevel& before, const MoneyRoomLevel& row,
                                       const Place& place) {
  const std::pair<const char*, std::pair<int, int>> sides[] = {
      {"w", {before.w, row.w}}, {"l", {before.l, row.l}}, {"h", {before.h, row.h}}};
  for (const auto& [field, values] : sides) {
    if (values.second < values.first)
      return place.Error(field, std::to_string(values.second) + " is below the row before (" +
                                    std::to_string(values.first) + ")");
  }
  if (row.Volume() <= before.Volume())
    return base::Error{place.prefix + ": holds " + std::to_string(row.Volume()) +
                       " packs, no more than the row before (" + std::to_string(before.Volume()) + ")"};
  return std::nullopt;
}

}  // namespace

base::Result<std::vector<MoneyRoomRow>> MoneyRoomTable::Parse(std::string_view jsonText,
                                                              std::string_view sourceName) {
  const std::string source(sourceName);
  json root;
  try {
    root = json::parse(jsonText);
  } catch (const json::exception& error) {
    // The library's base: a number too large for a double ("1e400") is not a parse error.
    return base::Error{source + ": not valid JSON: " + error.what()};
  }
  if (!root.is_object() || !root.contains("scaleSettings"))
    return base::Error{source + ": expected an object with a \"scaleSettings\" list"};
  if (auto error = CheckFields(root, {"scaleSettings"}, Place{source, ": "}, "")) return *error;
  const json& list = root["scaleSettings"];
  if (!list.is_array()) return base::Error{source + ": scaleSettings: expected a list of levels"};
  if (list.empty()) return base::Error{source + ": scaleSettings: the list is empty"};
  std::vector<MoneyRoomRow> rows;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Place place{source + ": scaleSettings[" + std::to_string(i) + "]"};
    auto row = ReadRow(list[i], place);
    if (!row) return row.error();
    if (!rows.empty()) {
      if (auto error = CheckGrowth(rows.back().level, row.value().level, place)) return *error;
    }
    rows.push_back(std::move(row).value());
  }
  return rows;
}

std::vector<MoneyRoomLevel> MoneyRoomTable::Levels(const std::vector<MoneyRoomRow>& rows) {
  std::vector<MoneyRoomLevel> levels;
  levels.reserve(rows.size());
  for (const MoneyRoomRow& row : rows) levels.push_back(row.level);
  return levels;
}

}  // namespace economy
