// The screens of an online match's end, built under its manager: the winner's
// banner, the lost-connection panel, the two bonus offers, the chip game and the
// result screens with the rating badge.
#include "economy/bonus/ChessRandomizer.h"
#include "economy/bonus/RVGetRicherBtn.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/LoseScreen.h"
#include "match/results/WinFXMgr.h"
#include "match/results/WinScreen.h"
#include "online/OnlineMgr.h"
#include "online/ResultBadge.h"
#include "online/StatsVisual.h"
#include "online/WinScreenOnline.h"
#include "shell/SceneKit.h"

namespace online {
namespace {

using shell::SceneKit;

// Above the match's own screens (5), below the chip game's overlay and the SDK's.
constexpr int kFinishCanvasOrder = 6;
constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.72f};
constexpr engine::Color kBanner{0.10f, 0.14f, 0.26f, 0.92f};

constexpr auto& Rect = SceneKit::Rect;

engine::Label& BigText(engine::World& world, const char* name, engine::Transform& parent,
                       engine::Vector2 size) {
  engine::Label& label = SceneKit::Text(world, name, parent, "");
  Rect(label.gameObject()).SetSizeDelta(size);
  label.SetBold(true);
  label.SetFontSize(110);
  label.autoSize = true;
  label.maxFontSize = 110;
  label.minFontSize = 48;
  label.raycastTarget = false;
  return label;
}

void BuildBanner(OnlineMgr& mgr, engine::World& world, engine::Transform& canvas) {
  engine::Image& band = SceneKit::Picture(world, "WinnerGroup", canvas, {1242, 300});
  band.SetColor(kBanner);
  band.raycastTarget = false;
  Rect(band.gameObject()).SetAnchoredPosition({0, 700});
  mgr.winnerGroup = &band.gameObject().AddComponent<engine::CanvasGroup>();
  mgr.winnerText = &BigText(world, "WinnerText", band.transform(), {1100, 240});
  SceneKit::Hidden(band.gameObject());
}

void BuildLostConnection(OnlineMgr& mgr, engine::World& world, engine::Transform& canvas) {
  engine::Image& shade = SceneKit::Picture(world, "LostConnection", canvas, {1242, 2688});
  shade.SetColor(kShade);
  engine::Image& card = SceneKit::Picture(world, "Card", shade.transform(), {1000, 420});
  card.SetColor(kBanner);
  card.raycastTarget = false;
  mgr.lostConnectionText = &BigText(world, "Text", card.transform(), {900, 300});
  mgr.lostConnection = &shade.gameObject();
  SceneKit::Hidden(shade.gameObject());
}

// The result screens of the match: the online win screen in place of the plain one;
// the lose screen with the badge, and EXIT alone (retrying is no online choice).
void BuildResults(OnlineMgr& mgr, engine::World& world, engine::Transform& canvas) {
  match::FinishMenuMgr& menu = match::FinishMenuMgr::Build(world, canvas);
  if (menu.winFX) menu.winFX->transform().SetParent(&canvas, false);
  mgr.WinFXMgr = menu.winFX;
  if (menu.winMenu) engine::Destroy(menu.winMenu->gameObject());
  WinScreenOnline& win = WinScreenOnline::Build(world, menu.transform());
  menu.winMenu = &win;
  if (match::LoseScreen* lose = menu.loseMenu.Get()) {
    lose->statsVisual = &BuildResultBadge(world, lose->transform(), {0, 250});
    for (engine::Transform* child : lose->transform().children())
      if (child->gameObject().name() == "RetryButton") child->gameObject().SetActive(false);
  }
  mgr.FinishMenuMgr = &menu;
  menu.gameObject().SetActive(false);
}

}  // namespace

void OnlineMgr::BuildFinish() {
  if (FinishMenuMgr) return;
  engine::World& w = world();
  engine::GameObject& canvasObject = w.CreateUIObject("OnlineFinishCanvas", &transform());
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kFinishCanvasOrder;
  engine::Transform& canvas = canvasObject.transform();
  BuildBanner(*this, w, canvas);
  BuildLostConnection(*this, w, canvas);
  RvPostGameMultiply = &economy::RVGetRicherBtn::Build(w, canvas);
  RvPostGameMultiply->isOnline = true;
  RvLoseReturn = &economy::RVGetRicherBtn::Build(w, canvas, true);
  RvLoseReturn->isOnline = true;
  ChessRandomizer = &economy::ChessRandomizer::Build(w, transform());
  BuildResults(*this, w, canvas);
}

}  // namespace online
