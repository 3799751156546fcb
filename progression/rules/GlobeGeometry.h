#pragma once

#include <cstdint>
#include <string>

namespace progression::Globe {

// A point of the globe's model space: y up, latitude 0 and longitude 0 on +z.
struct GlobePoint {
  float x = 0;
  float y = 0;
  float z = 0;
};

struct GlobeGeometry {
  // The point at latitude and longitude (degrees) on a globe of `radius`.
  static GlobePoint LatLonToPoint(double latDeg, double lonDeg, double radius);
  // The panel's price: "$2M" from a million, else "$999K" (whole thousands, rounded down).
  static std::string FormatPrice(std::int64_t price);
};

}  // namespace progression::Globe
