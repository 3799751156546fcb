#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progression/hand/HandCustomizationPlacementContentType.h"

namespace progression {

class HandItem;
class HandRing;

// A spot of the hand screen that holds one item:
//   empty | holding -> (Land) landing: the item flies onto the spot in 0.2 s ->
//   holding, or a merge with what it held before (the merge pulse also counts as
//   landing). While landing nothing can be lifted from it and the screen cannot
//   be left. Offered (Show) while a drag may drop onto it, highlighted while targeted.
class HandItemPlaceholder : public engine::Component {
 public:
  static constexpr const char* PlaceholderPref = "PlaceholderPref_";
  static constexpr float LandSeconds = 0.2f;

  std::vector<engine::Ref<engine::GameObject>> visuals;
  std::shared_ptr<engine::Material> showMaterial;
  std::shared_ptr<engine::Material> highlightMaterial;

  virtual void Init() = 0;
  virtual bool CanLandRing(const HandRing& handRing) const = 0;
  // The item becomes the content at once and flies onto the spot.
  virtual void Land(HandItem& handItem, bool needToAddCoins);
  virtual HandCustomizationPlacementContentType GetContentType() const = 0;
  // Hands the content out and forgets it.
  virtual HandItem* ExtractContent();
  virtual void Merge(HandItem& prev, HandItem& cur) = 0;

  void Show();
  void Hide();
  void PutHighlight(bool isHighlighted);
  bool IsLandActive() const { return _isLanding; }
  bool CanUse() const { return _isShown; }
  bool CanLiftFrom() const;
  HandItem* GetContent() const { return _content.Get(); }
  engine::Vector3 GetTargetPosition() const;
  engine::Quaternion GetTargetRotation() const;
  std::string GetPrefName() const;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // What runs once the item sits on the spot: a merge with the previous item, else
  // the drag tutorial is passed and the item shows its message.
  virtual void OnLanded(engine::Ref<HandItem> previous, HandItem& item, bool needToAddCoins);

  bool _isShown = false;
  bool _isLanding = false;
  engine::Ref<HandItem> _content;

 private:
  engine::Routine LandRoutine(engine::Ref<HandItem> item, engine::Ref<HandItem> previous,
                              bool needToAddCoins);
  void StopVisualAnimations();
};

}  // namespace progression
