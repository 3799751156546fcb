#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace progression::Tessivar {

// The common base of the live-ops screens: an animated show and hide (a
// 0.2-second fade of its canvas group) that carries its child screens along.
// A screen counts as visible while its object is on and its alpha above 0.
class TessivarGameplayUI : public engine::Component {
 public:
  static constexpr float FadeSeconds = 0.2f;

  engine::Event<> onDisplay;
  engine::Event<> onHide;
  bool _displayOnEnable = false;
  engine::Ref<engine::CanvasGroup> _cg;
  std::vector<engine::Ref<TessivarGameplayUI>> _childrenGameplayUI;

  virtual void Init();
  virtual void Display();
  virtual void Hide() {}
  void ChangeVisible(bool visible, bool instant);
  bool IsVisible() const;
  bool IsInitialised() const { return _isInit; }

  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  bool _isVisible = false;
  bool _isInit = false;
};

}  // namespace progression::Tessivar
