#include "progression/globe/GlobeLandmarkPlacer.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "progression/globe/GlobeMarker.h"
#include "progression/rules/GlobeGeometry.h"

namespace progression::Globe {

void GlobeLandmarkPlacer::LoadAndPlace() {
  const auto text = engine::Resources::LoadText(Landmarks::ResourceName);
  if (!text) {
    engine::Log::Error("landmarks.json not found in Resources");
    return;
  }
  auto parsed = Landmarks::Parse(text.value());
  if (!parsed) {
    // A damaged file is a designer's mistake: the globe shows no markers and says why.
    engine::Log::Error(parsed.error().message, "Globe");
    return;
  }
  Landmarks = std::move(parsed).value().items;
  PlaceMarkers();
}

engine::Vector3 GlobeLandmarkPlacer::LatLonToPoint(double latDeg, double lonDeg) const {
  const GlobePoint p = GlobeGeometry::LatLonToPoint(latDeg, lonDeg, globeRadius);
  return {p.x, p.y, p.z};
}

void GlobeLandmarkPlacer::PlaceMarkers() {
  if (Landmarks.empty()) return;
  for (int i = transform().childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = transform().GetChild(i).gameObject();
    child.transform().SetParent(nullptr);  // gone from the globe at once; destroyed at the frame's end
    engine::Destroy(child);
  }
  SpawnedMarkers.clear();
  for (const LandmarkData& data : Landmarks) {
    const double lon = (data.longitude + longitudeOffset) * (flipLongitude ? -1.0 : 1.0);
    const engine::Vector3 point = LatLonToPoint(data.latitude, lon);
    engine::GameObject* object = nullptr;
    GlobeMarker* marker = nullptr;
    if (markerPrefab) {
      object = &world().Instantiate(*markerPrefab, &transform());
      object->SetActive(true);
      marker = object->GetComponent<GlobeMarker>();
      if (!marker) marker = &object->AddComponent<GlobeMarker>();
    } else {
      object = &world().CreateObject("Marker", &transform());
      object->AddComponent<engine::ProceduralMesh>(engine::SphereShape{0.5f, 16, 10});
      object->AddComponent<engine::MeshRenderer>();
      marker = &object->AddComponent<GlobeMarker>();
    }
    object->SetName("[" + std::to_string(data.id) + "] " + data.name);
    object->transform().SetLocalPosition(point);
    object->transform().SetLocalScale(engine::Vector3::one() * markerSize);
    object->transform().SetLocalRotation(
        point.sqrMagnitude() > 0 ? engine::Quaternion::FromToRotation(engine::Vector3::up(), point)
                                 : engine::Quaternion::identity());
    marker->Init(data);
    SpawnedMarkers.emplace_back(marker);
  }
}

}  // namespace progression::Globe
