#include "scene/NavBarView.h"

#include "scene/NavBarButton.h"
#include "scene/NavBarManager.h"
#include "shell/NavBarEvents.h"

namespace scene {

using shell::NavBarEvents;
using shell::ScrollMenuType;

void NavBarView::Init() {
  for (auto& button : Buttons) {
    if (button) button->Init();
  }
  Unsubscribe();
  const engine::Ref<NavBarView> self = engine::Ref<NavBarView>(this);
  _statusId = NavBarEvents::OnNavBarStatus.Subscribe([self] {
    if (self) self->StatusRefresh();
  });
  _scrollId = NavBarEvents::OnScrollFromTo.Subscribe([self](ScrollMenuType from, ScrollMenuType to) {
    if (self) self->ScrollFromTo(from, to);
  });
  _blockId = NavBarEvents::BlockInput.Subscribe([self](const std::string& source) {
    if (self) self->BlockInput(source);
  });
  _unblockId = NavBarEvents::UnblockInput.Subscribe([self](const std::string& source) {
    if (self) self->UnblockInput(source);
  });
  if (NavBarManager* manager = NavBarManager::Instance()) manager->InitMenu();
  StatusRefresh();
}

void NavBarView::BlockInput(const std::string& source) {
  InputBlockers.Block(source);
  BlockUnblockButtons();
}

void NavBarView::UnblockInput(const std::string& source) {
  InputBlockers.Unblock(source);
  BlockUnblockButtons();
}

void NavBarView::BlockUnblockButtons() {
  for (auto& button : Buttons) {
    if (button) button->SetBlocked(!InputBlockers.Empty());
  }
}

void NavBarView::StatusRefresh() {
  NavBarManager* manager = NavBarManager::Instance();
  if (!manager) return;
  for (auto& button : Buttons) {
    if (!button) continue;
    button->SetLocked(manager->LockedButtons.contains(button->ScrollMenuType));
    button->SetNotification(manager->NotifiedButtons.contains(button->ScrollMenuType));
  }
}

void NavBarView::ScrollFromTo(ScrollMenuType from, ScrollMenuType to) {
  for (auto& button : Buttons) {
    if (button) button->ScrollFromTo(from, to);
  }
}

void NavBarView::Unsubscribe() {
  if (_statusId) NavBarEvents::OnNavBarStatus.Unsubscribe(_statusId);
  if (_scrollId) NavBarEvents::OnScrollFromTo.Unsubscribe(_scrollId);
  if (_blockId) NavBarEvents::BlockInput.Unsubscribe(_blockId);
  if (_unblockId) NavBarEvents::UnblockInput.Unsubscribe(_unblockId);
  _statusId = _scrollId = _blockId = _unblockId = 0;
}

void NavBarView::OnDestroy() { Unsubscribe(); }

}  // namespace scene
