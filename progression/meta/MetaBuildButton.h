#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace progression::MetaLevel {

class MetaMgr;

// The meta's build button with the budget on it. It finds the meta when it is
// first switched on, and a press starts the build loop there.
class MetaBuildButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Label> moneyAmount;
  engine::Ref<MetaMgr> mgr;

  void OnBuildButtonClicked();
  // Wires the button (again) once its fields are set; the meta calls it from its Init.
  void Bind();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace progression::MetaLevel
