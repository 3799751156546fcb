#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace progression::Globe {

// One place of the globe.
struct LandmarkData {
  std::int64_t id = 0;
  std::string name;
  double latitude = 0;   // degrees, -90 to 90
  double longitude = 0;  // degrees, -180 to 180
  std::int64_t price = 0;
};

// The globe's places, from assets/landmarks.json: a list of
//   {"id": 1, "name": "Eiffel Tower", "coordinates": [48.8584, 2.2945], "price": 250000}
// with latitude then longitude in degrees. Every field is required and no other
// is allowed; ids are unique, names not empty, prices from 0. Errors name the
// file and the field.
struct Landmarks {
  static constexpr const char* ResourceName = "landmarks";
  static constexpr const char* File = "landmarks.json";
  static constexpr std::int64_t MaxPrice = 1'000'000'000'000'000;

  std::vector<LandmarkData> items;

  static base::Result<Landmarks> Parse(std::string_view json);
};

}  // namespace progression::Globe
