// What an online match puts on the scene around its manager: the board, the table
// with the player's seat and the remote seat, the stake stacks' prize pool, both
// clocks and the screens before the board. Everything is a child of the manager.
#include "board/service/MainService.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "match/BotThinkMenu.h"
#include "match/MainPlayer.h"
#include "match/MatchTable.h"
#include "match/screens/RPSGameMgr.h"
#include "match/screens/SearchPlayerMenu.h"
#include "online/OnlineMgr.h"
#include "online/OnlinePlayer.h"
#include "online/RpsGameOnlineMgr.h"
#include "shell/SceneKit.h"

namespace online {
namespace {

constexpr int kMatchCanvasOrder = 5;
constexpr engine::Color kFloor{0.18f, 0.22f, 0.32f, 1.0f};
// The stake stacks (3 units either side of the table's middle) seen from the seat's camera.
constexpr engine::Vector2 kPrizePoolAt{0.0f, 115.0f};
constexpr engine::Vector2 kPrizePoolSize{270.0f, 100.0f};

engine::Label& Clock(engine::World& world, const char* name, engine::Transform& canvas, engine::Vector2 at) {
  engine::Label& label = shell::SceneKit::Text(world, name, canvas, "4:00", at);
  label.SetFontSize(72);
  label.SetBold(true);
  // Over the sign buttons of the first-move game: taps go through to them.
  label.raycastTarget = false;
  return label;
}

}  // namespace

void OnlineMgr::BuildTable() {
  engine::World& w = world();
  engine::Transform& root = transform();

  engine::GameObject& boardObject = w.CreateObject("Board", &root);
  board::MainService& board = boardObject.AddComponent<board::MainService>();
  const match::MatchTable table =
      match::MatchTable::Build<match::MainPlayer, OnlinePlayer>(w, *this, board, &root, MoneyMgr.Get());
  MainPlayer2 = static_cast<match::BotPlayer*>(table.bot.Get());
  BlockMenu = table.blockMenu;

  match::MatchTable::BuildFloor(w, root, kFloor);
  engine::GameObject& light = w.CreateObject("TableLight", &root);
  light.AddComponent<engine::Light>().SetType(engine::LightType::Directional);
  light.transform().SetEulerAngles({55.0f, -30.0f, 0.0f});

  engine::GameObject& canvasObject = w.CreateUIObject("MatchCanvas", &root);
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kMatchCanvasOrder;
  engine::Transform& canvas = canvasObject.transform();
  // The prize pool first: the search screen and the first-move game cover it. It stands in
  // the gap between the two stake stacks, below the opponent's avatar; a long sum shrinks to
  // the gap rather than run into the stacks.
  engine::GameObject& pool = shell::SceneKit::Panel(w, "PrizePool", canvas, kPrizePoolSize);
  prizePoolRoot = &pool;
  prizePoolTxt = &shell::SceneKit::Text(w, "PrizePoolText", pool.transform(), "", {});
  static_cast<engine::RectTransform&>(prizePoolTxt->transform()).SetSizeDelta(kPrizePoolSize);
  prizePoolTxt->SetFontSize(72);
  prizePoolTxt->raycastTarget = false;
  static_cast<engine::RectTransform&>(pool.transform()).SetAnchoredPosition(kPrizePoolAt);
  pool.SetActive(false);
  RPSGameMgr = &RpsGameOnlineMgr::Build(w, canvas);
  OfflineRPSGameMgr = &match::RPSGameMgr::Build(w, canvas);
  SearchPlayerMenu = &match::SearchPlayerMenu::Build(w, canvas);
  match::BotThinkMenu& think = match::BotThinkMenu::Build(w, canvas);
  if (MainPlayer) MainPlayer->thinkMenu = &think;

  playerTimer = &Clock(w, "PlayerTimer", canvas, {-420.0f, -1150.0f});
  player2Timer = &Clock(w, "Player2Timer", canvas, {420.0f, 1150.0f});
}

}  // namespace online
