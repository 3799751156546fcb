#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace progression {

class HandCustomizationSkinSelector;

// One button of the skin column: a swatch of its skin's colour, an outline while
// it is the worn skin, and a badge while it is the newest unlock.
class HandCustomizationSkinSelectButton : public engine::Component {
 public:
  engine::Ref<progression::HandCustomizationSkinSelector> HandCustomizationSkinSelector;
  engine::Ref<engine::GameObject> newText;
  engine::Ref<engine::Image> targetColor;
  engine::Ref<engine::GameObject> outline;
  engine::Ref<engine::Button> button;

  void Init(int id, engine::Color color, bool isNew);
  void SetNew(bool value);
  void SetSelected(bool value);
  int Id() const { return _id; }
  bool IsNew() const;
  bool IsSelected() const;

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  int _id = 0;
};

}  // namespace progression
