#include "progression/hand/HandCustomizationTouchTracker.h"

#include "engine/input/Input.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"
#include "progression/hand/HandCustomizationModel.h"
#include "progression/hand/HandCustomizationTouchTrackFromHand.h"
#include "progression/hand/HandCustomizationTouchTrackFromPlacement.h"
#include "shell/pools/PartsPool.h"

namespace progression {

void HandCustomizationTouchTracker::Init() {
  if (TouchTracksPool) TouchTracksPool->Init();
  _isRunning = false;
  _currentTouchTrack.Reset();
}

void HandCustomizationTouchTracker::Run() {
  _isRunning = true;
  _isFirstTouch = true;
}

bool HandCustomizationTouchTracker::IsTouchActive() const {
  return _currentTouchTrack && _currentTouchTrack->_isMoveActive;
}

void HandCustomizationTouchTracker::Update() {
  if (!_isRunning) return;
  const engine::Input& in = engine::Input::Current();
  // A finger that left the screen this frame no longer holds anything.
  if (in.touchCount() > 0 && in.GetTouch(0).phase != engine::TouchPhase::Ended) {
    HandleTouchMove(in.GetTouch(0).position);
  } else if (in.GetMouseButton(0)) {
    const engine::Vector3 mouse = in.mousePosition();
    HandleTouchMove({mouse.x, mouse.y});
  } else {
    HandleTouchRelease();
  }
}

void HandCustomizationTouchTracker::HandleTouchMove(engine::Vector2 pos) {
  if (IsTouchActive()) {
    _currentTouchTrack->TrackMove(pos);
    return;
  }
  if (!_isFirstTouch) return;
  _isFirstTouch = false;
  if (HandCustomizationTouchTrackFromHand::CanStartFrom(pos))
    StartDrag<HandCustomizationTouchTrackFromHand>(pos);
  else if (HandCustomizationTouchTrackFromPlacement::CanStartFrom(pos))
    StartDrag<HandCustomizationTouchTrackFromPlacement>(pos);
}

template <typename Track>
void HandCustomizationTouchTracker::StartDrag(engine::Vector2 pos) {
  engine::GameObject* carrier = TouchTracksPool ? TouchTracksPool->GetPart() : nullptr;
  if (!carrier || !HandCustomizationModel) return;
  // A carrier that flew an item back last time still holds that drag.
  for (HandCustomizationTouchTrack* old : carrier->GetComponents<HandCustomizationTouchTrack>()) {
    old->SetEnabled(false);
    engine::Destroy(old);
  }
  Track& track = carrier->AddComponent<Track>();
  carrier->SetActive(true);
  if (!track.Init(*HandCustomizationModel, pos)) {
    carrier->SetActive(false);
    return;
  }
  _currentTouchTrack = &track;
  track.AddProjection(projection.Get());
}

void HandCustomizationTouchTracker::HandleTouchRelease() {
  if (_currentTouchTrack && _currentTouchTrack->_isMoveActive) _currentTouchTrack->Release();
  _currentTouchTrack.Reset();
  _isFirstTouch = true;
}

void HandCustomizationTouchTracker::RemapReferences(const engine::CloneMap& map) {
  map.Remap(TouchTracksPool);
  map.Remap(_currentTouchTrack);
  map.Remap(projection);
  map.Remap(HandCustomizationModel);
}

}  // namespace progression
