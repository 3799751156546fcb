#pragma once

#include <set>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shell/ScrollMenuType.h"

namespace engine {
class RectTransform;
}

namespace shell {

class NavBarView;

// The bottom bar of three tabs between matches: collection, main screen, shop.
class NavBarManager : public engine::Component {
 public:
  ScrollMenuType InitialIndex = ScrollMenuType::MainMenu;
  engine::Ref<NavBarView> View;
  ScrollMenuType NextInitialIndex = ScrollMenuType::None;
  ScrollMenuType CurrentMenuType = ScrollMenuType::None;
  std::set<ScrollMenuType> LockedButtons;
  std::set<ScrollMenuType> NotifiedButtons;
  engine::Ref<engine::RectTransform> navBarRoot;

  static constexpr float ShowSeconds = 0.5f;

  // The registered bar, or the first one in the scene when none is.
  static NavBarManager* Instance();

  void Init();
  void OpenMenu(ScrollMenuType type);
  void ShowNavBar(bool show);
  void SetLocked(ScrollMenuType type, bool locked);
  void SetNotification(ScrollMenuType type, bool enable);
  void InitMenu();
  void OnScrollFromTo(ScrollMenuType from, ScrollMenuType to);

  void OnDestroy() override;

 private:
  static inline engine::Ref<NavBarManager> _instance;
  engine::EventToken _scrollSubscription = 0;
};

}  // namespace shell
