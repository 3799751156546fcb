#include "progression/globe/GlobeMarker.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace progression::Globe {

void GlobeMarker::Init(const LandmarkData& data) {
  Data = data;
  _baseLocalPos = transform().localPosition();
  if (!renderer) renderer = gameObject().GetComponent<engine::Renderer>();
  _material = engine::Material::Create("Marker", "Standard");
  if (renderer) renderer->SetSharedMaterial(_material);
  Paint(ColDefault);
}

void GlobeMarker::Paint(engine::Color color) {
  if (_material) _material->SetColor(color);
}

void GlobeMarker::SetSelected(bool selected) {
  engine::Tweens::Kill(&transform());
  Paint(selected ? ColSelected : (IsPurchased ? ColPurchased : ColDefault));
  const engine::Vector3 out = _baseLocalPos + _baseLocalPos.normalized() * popOutDistance;
  engine::DoScale(transform(), selected ? SelectedScale : 1.0f, TweenSeconds).SetEase(engine::Ease::OutBack);
  engine::DoLocalMove(transform(), selected ? out : _baseLocalPos, TweenSeconds)
      .SetEase(engine::Ease::OutBack);
}

void GlobeMarker::SetPurchased(bool purchased) {
  IsPurchased = purchased;
  Paint(purchased ? ColPurchased : ColDefault);
}

void GlobeMarker::LateUpdate() {
  if (const engine::Camera* camera = engine::Camera::main())
    transform().LookAt(camera->transform().position());
}

}  // namespace progression::Globe
