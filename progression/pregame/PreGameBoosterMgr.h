#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/PreGameBoosterSelection.h"

namespace engine {
class Button;
class Transform;
class World;
}  // namespace engine

namespace progression {

class PreGameBoosterButton;

// The pre-game booster screen. Each showing starts with nothing picked; closing
// hands the picks, in the order picked, to the caller of Show.
class PreGameBoosterMgr : public engine::Component {
 public:
  // A handle: a screen that never woke up is destroyed without telling.
  static inline engine::Ref<PreGameBoosterMgr> Agent;
  using OnClose = std::function<void(const std::vector<PreGameBoosterType>&)>;

  std::vector<engine::Ref<PreGameBoosterButton>> preGameBoosterButtons;
  engine::Ref<engine::Button> closeBtn;

  void Init();
  void Show(OnClose onClose);
  void Hide();
  void ApplyPregameBooster(PreGameBoosterType type);
  bool IsVisible() const { return isVisible; }
  const std::vector<PreGameBoosterType>& SelectedBoosters() const { return selection.selected; }

  // The screen with its three boosters, hidden, under `canvas`.
  static PreGameBoosterMgr& Build(engine::World& world, engine::Transform& canvas);

  void OnDestroy() override;

 private:
  bool isVisible = false;
  OnClose onSelectBoosters;
  PreGameBoosterSelection selection;
};

}  // namespace progression
