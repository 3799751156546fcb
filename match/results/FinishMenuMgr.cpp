#include "match/results/FinishMenuMgr.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/results/CloseRetryPopup.h"
#include "match/results/FinishAnimationPart.h"
#include "match/results/FinishButton.h"
#include "match/results/LoseScreen.h"
#include "match/results/OpenRetryPopup.h"
#include "match/results/RetryButton.h"
#include "match/results/WinFXMgr.h"
#include "match/results/WinScreen.h"
#include "online/RatingMgr.h"
#include "shell/SceneKit.h"
#include "shell/localisation/Localization.h"
#include "shell/pools/PartsPool.h"
#include "shell/style/UiStyle.h"

namespace match {
namespace {

using shell::SceneKit;

std::string Tr(const char* key) { return shell::Localization::GetTranslation(key); }

engine::Button& ButtonAt(engine::World& world, const char* name, engine::Transform& parent,
                         const std::string& text, float y, shell::UiStyle style) {
  return shell::Styled(SceneKit::Button(world, name, parent, text, {0, y}, {600, 160}), style);
}

// The result is the end of the match: a headline across the screen, shrunk to fit a long
// translation rather than cut.
void Headline(engine::Label& title) {
  static_cast<engine::RectTransform&>(title.transform()).SetSizeDelta({1100, 300});
  title.SetBold(true);
  title.SetFontSize(200);
  title.autoSize = true;
  title.maxFontSize = 200;
  title.minFontSize = 80;
  title.raycastTarget = false;
}

WinFXMgr& BuildConfetti(engine::World& world, engine::Transform& parent) {
  engine::GameObject& fx = SceneKit::Panel(world, "WinFX", parent, {0, 0});
  engine::GameObject& pool = SceneKit::Panel(world, "ConfettiPool", fx.transform(), {0, 0});
  auto& parts = pool.AddComponent<shell::PartsPool>();
  engine::Image& piece = SceneKit::Picture(world, "Confetti", pool.transform(), {24, 40});
  piece.raycastTarget = false;
  piece.gameObject().AddComponent<FinishAnimationPart>();
  parts.basePart = &piece.gameObject();
  auto& mgr = fx.AddComponent<WinFXMgr>();
  mgr.finishAnimationParts = &parts;
  return mgr;
}

WinScreen& BuildWinScreen(engine::World& world, engine::Transform& parent, FinishMenuMgr& menu) {
  engine::GameObject& root = SceneKit::Panel(world, "WinScreen", parent);
  auto& screen = root.AddComponent<WinScreen>();
  Headline(SceneKit::Text(world, "Title", root.transform(), Tr("Ui.result.youwin"), {0, 600}));
  screen.scoreText = &SceneKit::Text(world, "Score", root.transform(), "1$", {0, 300});
  screen.scoreText->raycastTarget = false;
  menu.winFX = &BuildConfetti(world, root.transform());
  ButtonAt(world, "FinishButton", root.transform(), Tr("Ui.result.continue"), -600, shell::UiStyle::Proceed)
      .gameObject()
      .AddComponent<FinishButton>();
  return screen;
}

LoseScreen& BuildLoseScreen(engine::World& world, engine::Transform& parent) {
  engine::GameObject& root = SceneKit::Panel(world, "LoseScreen", parent);
  auto& screen = root.AddComponent<LoseScreen>();
  Headline(SceneKit::Text(world, "Title", root.transform(), Tr("Ui.result.youlose"), {0, 600}));
  ButtonAt(world, "RetryButton", root.transform(), Tr("Ui.result.retry"), -450, shell::UiStyle::Retry)
      .gameObject()
      .AddComponent<RetryButton>();
  ButtonAt(world, "FinishButton", root.transform(), Tr("Ui.result.exit"), -650, shell::UiStyle::Exit)
      .gameObject()
      .AddComponent<FinishButton>();
  return screen;
}

}  // namespace

FinishMenuMgr& FinishMenuMgr::Build(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& root = SceneKit::Panel(world, "FinishMenu", canvas);
  auto& menu = root.AddComponent<FinishMenuMgr>();
  menu.winMenu = &BuildWinScreen(world, root.transform(), menu);
  menu.loseMenu = &BuildLoseScreen(world, root.transform());
  SceneKit::Hidden(menu.winMenu->gameObject());
  SceneKit::Hidden(menu.loseMenu->gameObject());
  SceneKit::Hidden(root);
  return menu;
}

engine::GameObject& FinishMenuMgr::BuildRetryPopup(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& popup = SceneKit::Panel(world, "RetryPopup", canvas, {900, 800});
  SceneKit::Picture(world, "Back", popup.transform(), {900, 800});
  SceneKit::Text(world, "Title", popup.transform(), Tr("Ui.retry.title"), {0, 250});
  ButtonAt(world, "RetryButton", popup.transform(), Tr("Ui.retry.restart"), 0, shell::UiStyle::Retry)
      .gameObject()
      .AddComponent<RetryButton>();
  ButtonAt(world, "CloseButton", popup.transform(), Tr("Ui.retry.keepplaying"), -220, shell::UiStyle::Go)
      .gameObject()
      .AddComponent<CloseRetryPopup>();
  return SceneKit::Hidden(popup);
}

engine::Button& FinishMenuMgr::BuildRetryPopupButton(engine::World& world, engine::Transform& parent) {
  // A symbol, so no language needs its own caption.
  engine::Button& open =
      shell::Styled(SceneKit::Button(world, "RetryPopupButton", parent, "\u21BA", {-530, 1200}, {130, 130}),
                    shell::UiStyle::Retry);
  open.gameObject().AddComponent<OpenRetryPopup>();
  return open;
}

void FinishMenuMgr::Init(bool isWin, std::int64_t score) {
  // The match reached its result: it no longer counts as an online match left halfway.
  online::RatingMgr::ClearPendingLoss();
  if (isWin) {
    if (loseMenu) loseMenu->gameObject().SetActive(false);
    if (winMenu) winMenu->Show(score);
    return;
  }
  if (winMenu) winMenu->gameObject().SetActive(false);
  if (loseMenu) loseMenu->Show();
}

void FinishMenuMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(winMenu);
  map.Remap(loseMenu);
  map.Remap(winFX);
}

}  // namespace match
