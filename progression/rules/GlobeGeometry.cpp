/*
 * Converts degrees of latitude and longitude to a point on a sphere, and shortens a price for
 * display.
 */
#include "progression/rules/GlobeGeometry.h"

#include <cmath>
#include <numbers>

namespace progression::Globe {

GlobePoint GlobeGeometry::LatLonToPoint(double latDeg, double lonDeg, double radius) {
  const double lat = latDeg * std::numbers::pi / 180.0;
  const double lon = lonDeg * std::numbers::pi / 180.0;
  // The cosine of the latitude narrows the circle: at 90 degrees x and z are about 0 and y is the
  // radius.
  return {static_cast<float>(radius * std::cos(lat) * std::sin(lon)),
          static_cast<float>(radius * std::sin(lat)),
          static_cast<float>(radius * std::cos(lat) * std::cos(lon))};
}

std::string GlobeGeometry::FormatPrice(std::int64_t price) {
  // Integer division drops the rest: 1,999,999 gives "$1M".
  if (price >= 1'000'000) return "$" + std::to_string(price / 1'000'000) + "M";
  return "$" + std::to_string(price / 1000) + "K";
}

}  // namespace progression::Globe
