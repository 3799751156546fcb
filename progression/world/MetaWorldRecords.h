#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace progression::MetaWorld {

// The picture of what one purchase step of a country offers.
struct PlaceToBuyData {
  std::string PlaceToBuySprite;
};

// A country of the world map: its name (also the suffix of its saved step),
// its mesh, and one place to buy per step.
struct MetaCountry {
  std::string CountryName;
  engine::Ref<engine::Transform> CountryTransform;
  std::vector<PlaceToBuyData> PlaceToBuyDatas;
};

// A continent: where the map's camera looks at it from, and its countries.
struct MetaContinent {
  std::string ContinentName;
  engine::Vector3 CameraPosition;
  float CameraSize = 7;
  std::vector<MetaCountry> Countries;
};

}  // namespace progression::MetaWorld
