#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "scene/InputBlockers.h"
#include "shell/ScrollMenuType.h"

namespace scene {

class NavBarButton;

// The bar's view: its tab buttons and the names of the panels holding it.
class NavBarView : public engine::Component {
 public:
  scene::InputBlockers InputBlockers;
  std::vector<engine::Ref<NavBarButton>> Buttons;

  void Init();
  void BlockInput(const std::string& source);
  void UnblockInput(const std::string& source);
  void BlockUnblockButtons();
  void StatusRefresh();
  void ScrollFromTo(shell::ScrollMenuType from, shell::ScrollMenuType to);

  void OnDestroy() override;

 private:
  void Unsubscribe();

  engine::EventToken _statusId = 0;
  engine::EventToken _scrollId = 0;
  engine::EventToken _blockId = 0;
  engine::EventToken _unblockId = 0;
};

}  // namespace scene
