/*
 * Reads the list of globe places from JSON and checks every entry. Parse walks the list, ParseOne
 * checks the fields of one entry, and Degrees checks one coordinate. The first error stops the
 * whole load, so no partial list is returned.
 */
#include "progression/rules/Landmarks.h"

#include <set>

#include "base/AssetReader.h"

namespace progression::Globe {
namespace {

using base::AssetField;
using base::AssetJson;

// The limit is inclusive and applies to both signs. The number test comes first, so the value is
// read as a double only when it is one.
base::Result<double> Degrees(const AssetJson& value, double limit, const AssetField& at) {
  if (!value.is_number() || value.get<double>() < -limit || value.get<double>() > limit)
    return at.Fail("expected degrees from " + std::to_string(static_cast<int>(-limit)) + " to " +
                   std::to_string(static_cast<int>(limit)));
  return value.get<double>();
}

base::Result<LandmarkData> ParseOne(const AssetJson& item, const AssetField& at) {
  if (auto error = base::CheckFields(item, {"id", "name", "coordinates", "price"}, at)) return *error;
  LandmarkData data;
  // The id shares the upper bound of the price, MaxPrice.
  const auto id = base::ReadWhole(item["id"], 0, Landmarks::MaxPrice, at / "id");
  if (!id) return id.error();
  data.id = id.value();
  if (!item["name"].is_string() || item["name"].get<std::string>().empty())
    return (at / "name").Fail("expected a name");
  data.name = item["name"].get<std::string>();
  const AssetJson& coordinates = item["coordinates"];
  // The size is fixed before indexing, so both elements exist when they are read.
  if (!coordinates.is_array() || coordinates.size() != 2)
    return (at / "coordinates").Fail("expected [latitude, longitude]");
  // Latitude comes first with a limit of 90; a swapped pair is caught only when the longitude lies
  // beyond 90 degrees either way.
  const auto lat = Degrees(coordinates[0], 90, (at / "coordinates")[0]);
  if (!lat) return lat.error();
  const auto lon = Degrees(coordinates[1], 180, (at / "coordinates")[1]);
  if (!lon) return lon.error();
  data.latitude = lat.value();
  data.longitude = lon.value();
  const auto price = base::ReadWhole(item["price"], 0, Landmarks::MaxPrice, at / "price");
  if (!price) return price.error();
  data.price = price.value();
  return data;
}

}  // namespace

base::Result<Landmarks> Landmarks::Parse(std::string_view json) {
  const auto document = base::ParseAsset(json, File);
  if (!document) return document.error();
  const AssetField top(File);
  if (!document.value().is_array()) return top.Fail("expected a list of landmarks");
  Landmarks landmarks;
  std::set<std::int64_t> ids;
  for (std::size_t i = 0; i < document.value().size(); ++i) {
    auto item = ParseOne(document.value()[i], top[i]);
    if (!item) return item.error();
    // insert reports false in second when the id is already there, so the error names the later
    // entry.
    if (!ids.insert(item.value().id).second) return (top[i] / "id").Fail("used twice");
    // The item is moved out last, after its id has been used.
    landmarks.items.push_back(std::move(item).value());
  }
  return landmarks;
}

}  // namespace progression::Globe
