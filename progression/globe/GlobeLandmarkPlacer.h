#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/Landmarks.h"

namespace engine {
class GameObject;
}

namespace progression::Globe {

class GlobeMarker;

// Puts one marker per landmark of the built-in "landmarks" resource on the
// globe's surface, in the resource's order.
class GlobeLandmarkPlacer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> markerPrefab;  // optional: without it, a sphere
  float globeRadius = 100;
  float markerSize = 3;
  float longitudeOffset = 0;
  bool flipLongitude = false;
  std::vector<LandmarkData> Landmarks;
  std::vector<engine::Ref<GlobeMarker>> SpawnedMarkers;

  void LoadAndPlace();
  void PlaceMarkers();
  engine::Vector3 LatLonToPoint(double latDeg, double lonDeg) const;
};

}  // namespace progression::Globe
