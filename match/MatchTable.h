#pragma once

#include "board/service/MainService.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "match/BlockMenu.h"
#include "match/BotPlayer.h"
#include "match/GameMgr.h"
#include "match/MainPlayer.h"
#include "match/MoneyMgr.h"

namespace match {

// The table of a match around a board: the human seat at the near side (-z),
// the bot's at the far side (+z), each with its stack place, counter, crown
// and container row, the money stacks' owner and the block offer, all wired
// to the match manager. What a game editor would author as the match scene.
struct MatchTable {
  // Seat colours: the player's side green, the bot's red, the crown gold.
  static constexpr engine::Color kPlayerSide{0.30f, 0.80f, 0.45f, 1.0f};
  static constexpr engine::Color kBotSide{0.90f, 0.35f, 0.30f, 1.0f};
  static constexpr engine::Color kCrown{1.0f, 0.80f, 0.15f, 1.0f};
  static constexpr int kBlockMenuSortingOrder = 8;

  engine::Ref<MoneyMgr> money;
  engine::Ref<BlockMenu> blockMenu;
  engine::Ref<Player> human;
  engine::Ref<Player> bot;

  // Builds the seats of types H (a MainPlayer) and B (a BotPlayer) under
  // `parent` and wires them, the board and the stacks to `mgr`. Without
  // `money` the table gets a stack owner of its own.
  template <class H = MainPlayer, class B = BotPlayer>
  static MatchTable Build(engine::World& world, GameMgr& mgr, board::MainService& board,
                          engine::Transform* parent = nullptr, MoneyMgr* money = nullptr) {
    MatchTable table;
    table.money = money ? money : &world.CreateObject("MoneyMgr", parent).AddComponent<MoneyMgr>();
    // The offer draws over the match's screens and under the shop it may open.
    engine::GameObject& offerCanvas = world.CreateUIObject("BlockMenuCanvas", parent);
    offerCanvas.AddComponent<engine::Canvas>().sortingOrder = kBlockMenuSortingOrder;
    table.blockMenu = &BlockMenu::Build(world, offerCanvas.transform());
    table.blockMenu->Hide();
    H& human = world.CreateObject("MainPlayer", parent).AddComponent<H>();
    B& bot = world.CreateObject("BotPlayer", parent).AddComponent<B>();
    Dress(world, human, board, board::User::Player, 0, -1.0f);
    Dress(world, bot, board, board::User::AI, 1, 1.0f);
    human.opponents = {&bot};
    bot.opponents = {&human};
    table.human = &human;
    table.bot = &bot;
    mgr.MainService = &board;
    mgr.MoneyMgr = table.money;
    mgr.MainPlayer = &human;
    mgr.OpponentPlayer = &bot;
    return table;
  }

  // The ground under the table, in `color`. It reaches far past the top edge of every
  // view the seats give the camera, so no strip of the sky shows above it.
  static engine::GameObject& BuildFloor(engine::World& world, engine::Transform& parent, engine::Color color);

 private:
  // `side` is -1 for the near seat, +1 for the far one.
  static void Dress(engine::World& world, Player& seat, board::MainService& board, board::User user,
                    int index, float side);
};

}  // namespace match
