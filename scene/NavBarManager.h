#pragma once

#include <set>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "shell/NavBar.h"
#include "shell/ScrollMenuType.h"

namespace engine {
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace scene {

class NavBarView;

// The bottom bar of three tabs between matches: collection, main screen, shop.
class NavBarManager : public shell::NavBar {
 public:
  using ScrollMenuType = shell::ScrollMenuType;

  ScrollMenuType InitialIndex = ScrollMenuType::MainMenu;
  engine::Ref<NavBarView> View;
  ScrollMenuType NextInitialIndex = ScrollMenuType::None;
  ScrollMenuType CurrentMenuType = ScrollMenuType::None;
  std::set<ScrollMenuType> LockedButtons;
  std::set<ScrollMenuType> NotifiedButtons;
  engine::Ref<engine::RectTransform> navBarRoot;

  static constexpr float ShowSeconds = 0.5f;

  // The bar under `canvas`: its view and three tabs, hidden until shown.
  static NavBarManager& Build(engine::World& world, engine::Transform& canvas);

  // The registered bar, or the first one in the scene when none is.
  static NavBarManager* Instance();

  void Init() override;
  void OpenMenu(ScrollMenuType type);
  void ShowNavBar(bool show) override;
  void SetLocked(ScrollMenuType type, bool locked);
  void SetNotification(ScrollMenuType type, bool enable);
  void InitMenu();
  void OnScrollFromTo(ScrollMenuType from, ScrollMenuType to);

  void OnDestroy() override;

 private:
  engine::EventToken _scrollSubscription = 0;
};

}  // namespace scene
