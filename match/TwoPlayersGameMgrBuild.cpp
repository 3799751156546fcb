// What a match against the bot puts on the scene around its manager: the
// board, the table with both seats, the floor and the screens. Everything is
// a child of the manager, so finishing the match removes it all.
#include "board/service/MainService.h"
#include "economy/bonus/ChessRandomizer.h"
#include "economy/bonus/RVGetRicherBtn.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "match/BotPlayer.h"
#include "match/BotThinkMenu.h"
#include "match/MainPlayer.h"
#include "match/MatchTable.h"
#include "match/TwoPlayersGameMgr.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/RetryLvlMgr.h"
#include "match/results/UIFadeWindow.h"
#include "match/results/WinFXMgr.h"
#include "match/screens/GameMenu.h"
#include "match/screens/RPSGameMgr.h"
#include "match/screens/SearchPlayerMenu.h"
#include "match/slaps/SlapsCountMgr.h"
#include "shell/SceneKit.h"

namespace match {
namespace {

// Floor and sky by level, in turn: calm colours the notes and pieces stand out on.
const std::vector<engine::Color> kFloorColours = {
    {0.16f, 0.30f, 0.24f, 1.0f}, {0.20f, 0.22f, 0.34f, 1.0f}, {0.32f, 0.20f, 0.22f, 1.0f},
    {0.18f, 0.28f, 0.34f, 1.0f}, {0.30f, 0.26f, 0.18f, 1.0f},
};
const std::vector<engine::Color> kSkyColours = {
    {0.07f, 0.13f, 0.11f, 1.0f}, {0.08f, 0.09f, 0.15f, 1.0f}, {0.14f, 0.08f, 0.09f, 1.0f},
    {0.07f, 0.12f, 0.15f, 1.0f}, {0.13f, 0.11f, 0.07f, 1.0f},
};

constexpr int kMatchCanvasOrder = 5;

}  // namespace

void TwoPlayersGameMgr::BuildTable() {
  engine::World& w = world();
  engine::Transform& root = transform();

  engine::GameObject& boardObject = w.CreateObject("Board", &root);
  board::MainService& board = boardObject.AddComponent<board::MainService>();
  const MatchTable table =
      MatchTable::Build<match::MainPlayer, match::BotPlayer>(w, *this, board, &root, MoneyMgr.Get());
  BotPlayer = static_cast<match::BotPlayer*>(table.bot.Get());
  BlockMenu = table.blockMenu;

  engine::GameObject& ground = MatchTable::BuildFloor(w, root, kFloorColours.front());
  floor = &ground;
  floorRenderer = ground.GetComponent<engine::MeshRenderer>();

  engine::GameObject& frame =
      engine::Primitives::Create(w, engine::PrimitiveType::Cube, "TableBorder", &root);
  frame.transform().SetLocalPosition({0.0f, -0.2f, 0.0f});
  frame.transform().SetLocalScale({15.0f, 0.1f, 18.0f});
  border = frame.GetComponent<engine::MeshRenderer>();

  engine::GameObject& light = w.CreateObject("TableLight", &root);
  light.AddComponent<engine::Light>().SetType(engine::LightType::Directional);
  light.transform().SetEulerAngles({55.0f, -30.0f, 0.0f});

  backgroundColors = kFloorColours;
  cameraBackgroundColors = kSkyColours;

  engine::GameObject& canvasObject = w.CreateUIObject("MatchCanvas", &root);
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kMatchCanvasOrder;
  engine::Transform& canvas = canvasObject.transform();
  gameMenu = &GameMenu::Build(w, canvas);
  // A line being drawn switches the booster buttons off until it is placed or dropped.
  board.OnActivateBoosters.Subscribe(
      [menu = engine::Ref<GameMenu>(gameMenu)](bool on) {
        if (menu) menu->ActivateBoosters(on);
      },
      this);
  SlapsCountMgr = &SlapsCountMgr::Build(w, canvas);
  RPSGameMgr = &RPSGameMgr::Build(w, canvas);
  SearchPlayerMenu = &SearchPlayerMenu::Build(w, canvas);
  RetryLvlMgr = &RetryLvlMgr::Build(w, canvas);
  RvPostGameMultiply = &economy::RVGetRicherBtn::Build(w, canvas);
  ChessRandomizer = &economy::ChessRandomizer::Build(w, root);
  FinishMenuMgr = &FinishMenuMgr::Build(w, canvas);
  finishMenuObject = &FinishMenuMgr->gameObject();
  finishMenuObject->SetActive(false);
  // The confetti flies during the take-over, before the win screen opens.
  if (FinishMenuMgr->winFX) FinishMenuMgr->winFX->transform().SetParent(&canvas, false);
  retryPopup = &FinishMenuMgr::BuildRetryPopup(w, canvas);
  retryPopup->SetActive(false);
  FinishMenuMgr::BuildRetryPopupButton(w, gameMenu->transform());
  // The bot decides on the human's Divide and Steal while the human's seat
  // places them, so that seat shows the overlay.
  BotThinkMenu& think = BotThinkMenu::Build(w, canvas);
  if (MainPlayer) MainPlayer->thinkMenu = &think;

  // Wakes after the search screen has read the retry flag (TryRun).
  engine::GameObject& fade = shell::SceneKit::Hidden(w.CreateUIObject("FadeWindow", &canvas));
  engine::GameObject& cover = shell::SceneKit::Panel(w, "TopPanel", fade.transform());
  if (auto* image = cover.GetComponent<engine::Image>()) image->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
  fade.AddComponent<UIFadeWindow>().topPanel = static_cast<engine::RectTransform*>(&cover.transform());
  fadeWindow = &fade;
}

}  // namespace match
