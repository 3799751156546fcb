#include "economy/rules/MoneyRoomTable.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/AssetReader.h"

namespace economy {
namespace {

using base::AssetField;
using base::AssetJson;

std::optional<base::Error> ReadCount(const AssetJson& value, const AssetField& at, int& out) {
  const auto number = base::ReadWhole(value, 1, MoneyRoomTable::kMaxCells, at);
  if (!number) return number.error();
  out = static_cast<int>(number.value());
  return std::nullopt;
}

std::optional<base::Error> ReadLook(const AssetJson& value, const AssetField& at, PackLook& out) {
  if (!value.is_object()) return at.Fail("expected an object with name and color");
  if (auto error = base::CheckFields(value, {"name", "color"}, at)) return error;
  const AssetJson& name = value["name"];
  if (!name.is_string() || name.get<std::string>().empty()) return (at / "name").Fail("expected a name");
  out.name = name.get<std::string>();
  const auto color = base::ReadColour(value["color"], at / "color");
  if (!color) return color.error();
  out.r = color.value().r;
  out.g = color.value().g;
  out.b = color.value().b;
  out.a = color.value().a;
  return std::nullopt;
}

base::Result<MoneyRoomRow> ReadRow(const AssetJson& value, const AssetField& at) {
  if (!value.is_object()) return at.Fail("expected a level object");
  if (auto error = base::CheckFields(value, {"w", "l", "h", "cameraScale", "packSize", "packMaterial"}, at))
    return *error;
  MoneyRoomRow row;
  if (auto error = ReadCount(value["w"], at / "w", row.level.w)) return *error;
  if (auto error = ReadCount(value["l"], at / "l", row.level.l)) return *error;
  if (auto error = ReadCount(value["h"], at / "h", row.level.h)) return *error;
  const AssetJson& scale = value["cameraScale"];
  if (!scale.is_number() || !std::isfinite(scale.get<double>()) || scale.get<double>() <= 0 ||
      scale.get<double>() > 1000)
    return (at / "cameraScale").Fail("expected a number above 0 and at most 1000");
  row.level.cameraScale = static_cast<float>(scale.get<double>());
  const auto packSize =
      base::ReadWhole(value["packSize"], 1, std::numeric_limits<int>::max(), at / "packSize");
  if (!packSize) return packSize.error();
  row.level.packSize = static_cast<int>(packSize.value());
  if (auto error = ReadLook(value["packMaterial"], at / "packMaterial", row.packMaterial)) return *error;
  return row;
}

// The fill keeps the columns of the block both levels share, so a level may
// not drop any of them; and a level that adds no pack could never be left.
std::optional<base::Error> CheckGrowth(const MoneyRoomLevel& before, const MoneyRoomLevel& row,
                                       const AssetField& at) {
  const std::pair<const char*, std::pair<int, int>> sides[] = {
      {"w", {before.w, row.w}}, {"l", {before.l, row.l}}, {"h", {before.h, row.h}}};
  for (const auto& [field, values] : sides) {
    if (values.second < values.first)
      return (at / field)
          .Fail(std::to_string(values.second) + " is below the row before (" + std::to_string(values.first) +
                ")");
  }
  if (row.Volume() <= before.Volume())
    return at.Fail("holds " + std::to_string(row.Volume()) + " packs, no more than the row before (" +
                   std::to_string(before.Volume()) + ")");
  return std::nullopt;
}

}  // namespace

base::Result<std::vector<MoneyRoomRow>> MoneyRoomTable::Parse(std::string_view jsonText,
                                                              std::string_view sourceName) {
  auto parsed = base::ParseAsset(jsonText, sourceName);
  if (!parsed) return parsed.error();
  const AssetJson& root = parsed.value();
  const AssetField file{std::string(sourceName)};
  if (!root.is_object() || !root.contains("scaleSettings"))
    return file.Fail("expected an object with a \"scaleSettings\" list");
  if (auto error = base::CheckFields(root, {"scaleSettings"}, file)) return *error;
  const AssetJson& list = root["scaleSettings"];
  const AssetField settings = file / "scaleSettings";
  if (!list.is_array()) return settings.Fail("expected a list of levels");
  if (list.empty()) return settings.Fail("the list is empty");
  std::vector<MoneyRoomRow> rows;
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto row = ReadRow(list[i], settings[i]);
    if (!row) return row.error();
    if (!rows.empty()) {
      if (auto error = CheckGrowth(rows.back().level, row.value().level, settings[i])) return *error;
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
