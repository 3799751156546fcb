/*
 * Exercises the match scene's parts without playing a full match: scoring, supplies, crowns and
 * counters on the seats, and the block offer with its payments. Tests set scores or saved values,
 * start one routine directly and step the world until its effect is due. Scores live in the
 * manager, while stacks and counter texts follow them, so a score can be checked at once but a
 * text needs time to run. Tests that need centers show a board level first and wait 2.1 s for it.
 */
#include <gtest/gtest.h>

#include "board/pieces/ChessPool.h"
#include "engine/core/LogCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "match/ExtraScore.h"
#include "match/rules/BotDifficultyRating.h"
#include "match/tests/MatchSceneFixture.h"
#include "online/MatchmakingManager.h"
#include "platform/PublisherSdk.h"
#include "shell/IdleGameSystem.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace match::testing {
namespace {

class Seats : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    mgr->Init();
    human->Init(100);
    bot->Init(100);
  }
  // Scores a center directly, with no line drawn and no turn running. The score can be read right
  // after the call, since the routine gets that far before its first wait.
  void Claim(User user, OperationType op, float value, board::Chess* piece = nullptr) {
    mgr->StartRoutine(mgr->ClickCenterRoutine(user, op, value, piece));
  }
};

TEST_F(Seats, EqualValuesGiveTheCrownToTheOpponent) {
  mgr->lastPlayerScore = 60;
  mgr->lastOpponentScore = 50;
  mgr->StartRoutine(mgr->UpdateLeaders());
  EXPECT_TRUE(mgr->CupOnPlayerSide());
  mgr->lastOpponentScore = 60;  // a tie after a move
  mgr->StartRoutine(mgr->UpdateLeaders());
  EXPECT_FALSE(mgr->CupOnPlayerSide());
  // The manager knows the leader at once; the crowns on the seats are checked half a second later.
  Step(30);
  EXPECT_TRUE(bot->ShowsCrown());
  EXPECT_FALSE(human->ShowsCrown());
}

TEST_F(Seats, TwoExtraMoveCentersGiveTheSameSideTwoMoreMoves) {
  Claim(User::Player, OperationType::AdditionalMove, 0);
  // Both claims go into one shared count, whichever side made them.
  Claim(User::AI, OperationType::AdditionalMove, 0);  // owed to whoever moves next
  EXPECT_EQ(mgr->GetAdditionalMoves(), 2);
  EXPECT_EQ(mgr->totalPlayerPlacedChess, 0);  // extra-move centers are not counted
  // The first two completions each use up one owed move and keep the side; the third finds none
  // left and switches.
  for (int move = 0; move < 3; ++move) {
    bool complete = false, switchSide = false;
    mgr->HandleMoveCompletion(complete, switchSide);
    EXPECT_TRUE(complete);
    EXPECT_EQ(switchSide, move == 2) << move;
  }
  EXPECT_EQ(mgr->GetAdditionalMoves(), 0);
}

TEST_F(Seats, AnOwedExtraMoveIsNeverTakenOnceASideHasNoPieces) {
  Claim(User::Player, OperationType::AdditionalMove, 0);
  // GetChess returns null once the supply is empty, which ends the loop. Only the bot is drained,
  // so HasChess is false as soon as one side has nothing left.
  while (bot->GetChess()) {
  }
  EXPECT_FALSE(mgr->HasChess());
  bool complete = false, switchSide = false;
  mgr->HandleMoveCompletion(complete, switchSide);
  EXPECT_TRUE(switchSide);
  // The owed move is kept, not spent, when the turn passes for lack of pieces.
  EXPECT_EQ(mgr->GetAdditionalMoves(), 1);
}

TEST_F(Seats, CountersAndStacksCarryValuesBeyond32Bits) {
  // Fits in 32 bits by itself, but its double does not.
  mgr->lastPlayerScore = 1'500'000'000;
  Claim(User::Player, OperationType::Multiply, 2);
  // The product saturates in 64 bits instead of stopping at 2,147,483,647.
  EXPECT_EQ(mgr->lastPlayerScore, 3'000'000'000);
  world->RunFor(1.0f);
  EXPECT_EQ(human->stackValueOutput->text(), "3000000000$");
  // Carries the manager's scores over to the stacks, so it comes before the stack is read.
  mgr->UpdateScores();
  EXPECT_EQ(human->GetStack()->Value, 3'000'000'000);
}

TEST_F(Seats, AGrantedContainerHandsOutItsPiecesWhileTheyFlyIn) {
  // Empty the top container so the grant lays a fresh one behind the others.
  for (int i = 0; i < 5; ++i) ASSERT_NE(human->GetChess(), nullptr);
  // The seat starts with two containers of five, so taking five pieces uses up one of them.
  ASSERT_EQ(human->ContainerCount(), 1);
  auto bishop = board::ChessPool::Agent->GetChess(3, false);
  ASSERT_TRUE(bishop.ok());
  human->additionalChessCenterPosition = {0.0f, 0.0f, 0.0f};
  human->CreateSingleContainerWithChess(*bishop.value());
  // Full last container: a new one with five bishops, still on their way.
  EXPECT_EQ(human->ContainerCount(), 1 + 1);
  // Five old pieces and five granted ones: a piece counts as soon as it is granted, not when it
  // lands.
  EXPECT_EQ(human->PiecesLeft(), 10);
  board::Chess* first = human->GetChess();
  ASSERT_NE(first, nullptr);
  // A bishop comes out first, so pieces are drawn from the newest container before the older one.
  EXPECT_EQ(first->Value, 3);
  world->RunFor(3.0f);
  EXPECT_EQ(human->PiecesLeft(), 9);
}

TEST_F(Seats, ATopUpFillsTheLastContainerToFive) {
  for (int i = 0; i < 2; ++i) ASSERT_NE(human->GetChess(), nullptr);
  auto rook = board::ChessPool::Agent->GetChess(2, false);
  ASSERT_TRUE(rook.ok());
  human->CreateSingleContainerWithChess(*rook.value());
  EXPECT_EQ(human->ContainerCount(), 2);
  // Two pieces were taken, so the open container has room for two rooks: 8 + 2 = 10 and no third
  // container. The next piece is one of those rooks, since the seat's own rook went with the first
  // draw.
  EXPECT_EQ(human->PiecesLeft(), 10);
  EXPECT_EQ(human->GetChess()->Value, 2);
}

TEST_F(Seats, ScoringRoutesEachSideAndRefreshesBothCounters) {
  auto knight = board::ChessPool::Agent->GetChess(1, false);
  ASSERT_TRUE(knight.ok());
  mgr->lastPlayerScore = mgr->lastOpponentScore = 100;  // as the loop reads them off the stacks
  // Player Steal 30 % with a knight, P0 = 100, O0 = 100: t = 30, then b = 3.
  Claim(User::Player, OperationType::Steal, 30, knight.value());
  // The bonus is a tenth of the 30 taken and moves between the sides as well: 100 + 30 + 3 = 133
  // and 100 - 30 - 3 = 67.
  EXPECT_EQ(mgr->lastPlayerScore, 133);
  EXPECT_EQ(mgr->lastOpponentScore, 67);
  // Opponent Add 7 without a piece bonus; a center of nobody scores nothing.
  Claim(User::AI, OperationType::Add, 7);
  Claim(User::None, OperationType::Add, 1000);
  // 67 + 7 = 74, so the claim of nobody has left the score alone.
  EXPECT_EQ(mgr->lastOpponentScore, 74);
  // Counts the player's own claim only, not the bot's and not the one of nobody.
  EXPECT_EQ(mgr->totalPlayerPlacedChess, 1);
  EXPECT_EQ(human->CounterTarget(), 133);
  EXPECT_EQ(bot->CounterTarget(), 74);
  world->RunFor(1.0f);
  EXPECT_EQ(bot->stackValueOutput->text(), "74$");
}

TEST_F(Seats, ADamagedLevelStillDealsTheFirstLevelsPieces) {
  // The reference goes empty if the piece is destroyed, so it can tell a pooled piece from a lost
  // one after the new deal.
  const engine::Ref<board::Chess> dealt(human->GetSupply().PiecesOf(0).front());
  EXPECT_TRUE(shell::Prefs().SetInt(LevelMgr::LevelPref, -4).ok());
  LevelMgr::Agent->forceLevel = -1;
  human->CreateContainers();
  world->Step(1.0f / 60.0f);
  EXPECT_TRUE(dealt);  // the old deal went back to the pool instead of going with its tray
  // The first level deals five pieces, against the ten this seat held before.
  EXPECT_EQ(human->GetTotalCount(), 5);
  EXPECT_EQ(human->PiecesLeft(), 5);
}

TEST_F(Seats, ABotWithNoLineOfLengthThreeEndsItsTurnAtOnce) {
  Board().Init(false);
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(2.1f);
  bot->chooser = [] { return std::nullopt; };
  bool completed = false;
  bot->StartRoutine(bot->MakeMove([&completed] { completed = true; }, [] {}));
  world->RunFor(0.6f);
  // With no line to draw the bot still has to report completion, or the turn would never pass on.
  // No piece is taken and the board is left stopped.
  EXPECT_TRUE(completed);
  EXPECT_FALSE(Board().IsRunning());
  EXPECT_EQ(bot->PiecesLeft(), 10);
}

TEST_F(Seats, TheRatingMovesOnlyUnderTheNewLogicAndIsSaved) {
  const std::string key(rules::BotDifficultyRating::Key);
  BotPlayer::OnWin(8);
  // No game system is set yet, so the new logic is off and the win leaves no saved rating.
  EXPECT_FALSE(shell::Prefs().HasKey(key));
  shell::IdleGameSystem root;
  root.IsNewBotLogic = true;
  shell::GameSystem::Agent = &root;
  engine::LogCapture log;
  // The rating starts at 3 when none is saved: two wins bring 4 and 5, the loss at level 8 brings
  // it back to 4.
  BotPlayer::OnWin(8);
  BotPlayer::OnWin(8);
  BotPlayer::OnLoss(8);
  BotPlayer::OnLoss(3);  // below level 6 the rating stays
  // Agent points at a local object, so it is cleared before that object goes out of scope.
  shell::GameSystem::Agent = nullptr;
  EXPECT_EQ(shell::Prefs().GetInt(key, -1), 4);
  EXPECT_TRUE(log.Contains("[BotDDA] Win → rating 4  temp=65"));
  EXPECT_TRUE(log.Contains("[BotDDA] Win → rating 5  temp=38"));
  EXPECT_TRUE(log.Contains("[BotDDA] Loss → rating 4  temp=65"));
}

// The block offer with a wallet and an installed publisher SDK, so payments can be checked both as
// balances and as reported events. The analytics counts are reset for each test because they are
// not part of the world.
class Offer : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    platform::PublisherSdk::Install(
        std::make_unique<platform::PublisherSdk>(platform::PublisherSdkSettings::Default()));
    shell::AnalyticsHelper::Reset();
    wallet = &world->CreateObject("Resources").AddComponent<shell::ResourcesMgr>();
    wallet->Init();
  }
  void TearDown() override {
    // The scene goes down while the SDK is still installed; after that, null removes it so the
    // next test starts without one.
    MatchScene::TearDown();
    platform::PublisherSdk::Install(nullptr);
  }
  void Open() { menu->Show(OperationType::Steal, 20); }
  static std::vector<nlohmann::json> Transactions() {
    return platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction");
  }
  shell::ResourcesMgr* wallet = nullptr;
};

// One item transaction as the analytics sheet reads it.
struct Row {
  const char* item;
  const char* type;
  double units;
  const char* direction;
  double unitCost;
  double balance;
  const char* placement;
  const char* currency;
};

void ExpectRows(const std::vector<nlohmann::json>& got, const std::vector<Row>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const nlohmann::json& t = got[i];
    EXPECT_EQ(t["item"]["itemName"], want[i].item);
    EXPECT_EQ(t["item"]["itemType"], want[i].type);
    EXPECT_EQ(t["nbUnits"], want[i].units);
    EXPECT_EQ(t["transactionType"], want[i].direction);
    // A missing field reads as -1, which none of the expected rows contains, so it fails the
    // comparison instead of passing as a zero.
    EXPECT_EQ(t.value("unitCost", -1.0), want[i].unitCost);
    EXPECT_EQ(t.value("balance", -1.0), want[i].balance);
    EXPECT_EQ(t["placement"], want[i].placement);
    EXPECT_EQ(t["currencyUsed"], want[i].currency);
    // The level is reported as text, not as a number.
    EXPECT_EQ(t["level"], "2");
  }
}

TEST_F(Offer, EveryBlockIsCountedAndReportedByHowItWasPaid) {
  ASSERT_TRUE(wallet->Set(shell::ResourceType::Booster, 1, BlockMenu::BlockBoosterId).ok());
  ASSERT_TRUE(wallet->Set(shell::ResourceType::Coins, 100).ok());
  // The steps below only work for a price above 50 and up to 100: the 100 coins must pay for one
  // block and leave too few for a second.
  const double price = menu->price;
  // The steps build on each other. The free block leaves the booster in place, the second uses it
  // up, and the third buys one with coins and spends it at once, which gives three rows: coins
  // out, booster in, booster out. The counts are running totals, so the last step repeats the
  // earlier ones.
  const struct {
    const char* how;
    int blocksCounted;
    int coinsCounted;
    std::vector<Row> rows;
  } steps[] = {
      {"free", 1, 0, {{"BoosterBlock", "consumable", 1, "Out", 0, 1, "in_game", "free"}}},
      {"booster", 2, 0, {{"BoosterBlock", "consumable", 1, "Out", 0, 0, "in_game", "free"}}},
      {"coins",
       3,
       menu->price,
       {{"Coin", "soft_currency", price, "Out", 1, 100 - price, "in_game", "coins"},
        {"BoosterBlock", "consumable", 1, "In", price, 0, "in_game", "coins"},
        {"BoosterBlock", "consumable", 1, "Out", 0, 0, "booster_block_used", "free"}}},
      {"too few coins: the shop", 3, menu->price, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.how);
    // The event list keeps growing, so the rows of a step are the ones added after this size.
    const std::size_t before = Transactions().size();
    Open();
    menu->BlockMove();
    const auto all = Transactions();
    ExpectRows({all.begin() + static_cast<std::ptrdiff_t>(before), all.end()}, step.rows);
    EXPECT_EQ(shell::AnalyticsHelper::GetBlockUsed(), step.blocksCounted);
    EXPECT_EQ(shell::AnalyticsHelper::GetCoinsUsed(), step.coinsCounted);
  }
}

TEST_F(Offer, ThePanelFadesInAndTheFistRisesAfterIt) {
  Open();
  ASSERT_TRUE(menu->canvasGroup && menu->fistImg);
  EXPECT_FLOAT_EQ(menu->canvasGroup->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(menu->fistImg->anchoredPosition().y, BlockMenu::FistStartY);
  // Part way through the fade. By 0.45 s the panel is opaque and the fist is moving, and by 0.65 s
  // it has reached the top.
  world->RunFor(0.15f, 60);
  EXPECT_GT(menu->canvasGroup->alpha(), 0.2f);
  EXPECT_LT(menu->canvasGroup->alpha(), 0.95f);
  EXPECT_FLOAT_EQ(menu->fistImg->anchoredPosition().y, BlockMenu::FistStartY);  // waits for the fade
  world->RunFor(0.3f, 60);
  EXPECT_FLOAT_EQ(menu->canvasGroup->alpha(), 1.0f);
  EXPECT_GT(menu->fistImg->anchoredPosition().y, BlockMenu::FistStartY);
  world->RunFor(0.2f, 60);
  EXPECT_FLOAT_EQ(menu->fistImg->anchoredPosition().y, BlockMenu::FistEndY);
  // A second offer starts over from the bottom.
  menu->Decline();
  Open();
  EXPECT_FLOAT_EQ(menu->fistImg->anchoredPosition().y, BlockMenu::FistStartY);
}

TEST_F(Offer, ThePanelsButtonsBlockOrDecline) {
  for (const bool block : {true, false}) {
    SCOPED_TRACE(block ? "block" : "decline");
    menu->Show(OperationType::Divide, 501);
    // Long enough for the fade and the fist's rise to finish before the click.
    world->RunFor(0.7f);
    EXPECT_NE(menu->loseText->text().find("501"), std::string::npos);
    engine::Button& button = block ? *menu->blockMoveBtn : *menu->skipBtn;
    // The click goes through the UI system to the button itself, so the wiring from button to menu
    // is tested and not just the menu's methods.
    EXPECT_TRUE(engine::UiSystem::Of(*world).Click(button.gameObject()));
    EXPECT_TRUE(menu->IsClosed());
    // The first pass leaves MoveBlocked true, so the decline also shows that a new offer does not
    // keep the old answer.
    EXPECT_EQ(menu->MoveBlocked, block);
  }
}

TEST_F(Offer, TheFirstOfferEverCountsEightSecondsAndLaterOnesFour) {
  Open();
  // 7.0 s is still inside the eight, 8.1 s is past them. The second offer is bracketed the same
  // way at 3.9 s and 4.1 s.
  world->RunFor(7.0f);
  EXPECT_FALSE(menu->IsClosed());
  world->RunFor(1.1f);
  EXPECT_TRUE(menu->IsClosed());
  EXPECT_FALSE(menu->MoveBlocked);  // a countdown that ends means no block
  Open();
  world->RunFor(3.9f);
  EXPECT_FALSE(menu->IsClosed());
  world->RunFor(0.2f);
  EXPECT_TRUE(menu->IsClosed());
}

TEST_F(Offer, ABlockIsPaidFreeThenWithABoosterThenWithCoinsThenSendsToTheShop) {
  ASSERT_TRUE(wallet->Set(shell::ResourceType::Booster, 1, BlockMenu::BlockBoosterId).ok());
  ASSERT_TRUE(wallet->Set(shell::ResourceType::Coins, 100).ok());
  const int price = menu->price;
  const struct {
    rules::BlockBadge badge;
    int boostersAfter;
    int coinsAfter;
  } steps[] = {{rules::BlockBadge::Free, 1, 100},
               {rules::BlockBadge::Owned, 0, 100},
               {rules::BlockBadge::Price, 0, 100 - price}};
  for (const auto& step : steps) {
    Open();
    // The badge is read before the block is paid for, as it tells which payment comes next: the
    // free one, then an owned booster, then coins.
    EXPECT_EQ(menu->Badge(), step.badge);
    menu->BlockMove();
    EXPECT_TRUE(menu->IsClosed());
    EXPECT_TRUE(menu->MoveBlocked);
    EXPECT_EQ(wallet->Get(shell::ResourceType::Booster, BlockMenu::BlockBoosterId), step.boostersAfter);
    EXPECT_EQ(wallet->Get(shell::ResourceType::Coins), step.coinsAfter);
  }
  // Too few coins: nothing is spent and the offer waits for the shop without a countdown.
  Open();
  menu->BlockMove();
  EXPECT_TRUE(menu->WaitingForShop());
  EXPECT_FALSE(menu->MoveBlocked);
  // Longer than either countdown, so an offer still open here is not counting.
  world->RunFor(10.0f);
  EXPECT_FALSE(menu->IsClosed());
  EXPECT_EQ(wallet->Get(shell::ResourceType::Coins), 100 - price);
  // Coming back from the shop starts the countdown again. Nothing was bought, so the badge still
  // shows the price, and the offer closes after four seconds.
  menu->OnShopClosed();
  EXPECT_EQ(menu->Badge(), rules::BlockBadge::Price);
  world->RunFor(4.1f);
  EXPECT_TRUE(menu->IsClosed());
}

TEST_F(Offer, TheOfferNamesTheAmountAtRisk) {
  menu->Show(OperationType::Divide, 501);
  EXPECT_NE(menu->LoseText().find("501"), std::string::npos);
  menu->Decline();
  EXPECT_TRUE(menu->IsClosed());
  EXPECT_FALSE(menu->MoveBlocked);
}

const engine::Material* MaterialOf(const engine::GameObject& object) {
  const auto* renderer = object.GetComponentInChildren<engine::MeshRenderer>(true);
  // Null when neither the object nor its children have a mesh renderer.
  return renderer ? renderer->sharedMaterial().get() : nullptr;
}

TEST_F(Seats, TheTableShowsBothSidesInTheirColours) {
  // Each seat's place, its row of containers with trays and pieces, its stack.
  for (Player* seat : {static_cast<Player*>(human), static_cast<Player*>(bot)}) {
    SCOPED_TRACE(seat->gameObject().name());
    // Two containers of five match the ten pieces a seat holds in these tests.
    ASSERT_EQ(seat->containerParent->childCount(), 2);
    for (int c = 0; c < 2; ++c) {
      const auto* container =
          seat->containerParent->GetChild(c).gameObject().GetComponent<board::Container>();
      ASSERT_NE(container, nullptr);
      EXPECT_NE(container->meshRenderer.Get(), nullptr);
      EXPECT_EQ(container->centers.size(), 5u);
    }
    EXPECT_GT(seat->GetStack()->GetBills().size(), 0u);
  }
  // The two sides stand apart: near (-z) for the player, far (+z) for the bot.
  EXPECT_LT(human->GetStack()->transform().position().z, 0.0f);
  EXPECT_GT(bot->GetStack()->transform().position().z, 0.0f);
  EXPECT_TRUE(human->GetStack()->IsPlayerStack);
  EXPECT_FALSE(bot->GetStack()->IsPlayerStack);
  // Pieces by kind: the human's first pieces are a rook and a knight, then pawns.
  board::Chess* rook = human->GetChess();
  board::Chess* knight = human->GetChess();
  board::Chess* pawn = human->GetChess();
  ASSERT_TRUE(rook && knight && pawn);
  EXPECT_EQ(rook->Value, 2);
  EXPECT_EQ(knight->Value, 1);
  EXPECT_EQ(pawn->Value, 0);
  // The names differ by kind, so pieces can be told apart in the scene as well as by Value.
  EXPECT_NE(rook->gameObject().name(), pawn->gameObject().name());
  // Crowns are gold; the places carry each side's colour.
  const auto* crown = human->crownSprite->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(crown, nullptr);
  EXPECT_EQ(crown->sharedMaterial()->color(), MatchTable::kCrown);
  const engine::GameObject* place = world->Find("MainPlayerPlace");
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(MaterialOf(*place)->color(), MatchTable::kPlayerSide);
}

TEST_F(Seats, APlacedPieceFliesOntoItsCenter) {
  Board().Init(false);
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(2.1f);
  board::Center* center = Board().TotalCenters().front();
  board::Chess* piece = human->GetChess();
  ASSERT_TRUE(center && piece);
  // Index 0 is the center taken from the front of the list above, so the deal lands on the piece's
  // target.
  Board().SetCenterDeal(0, OperationType::Add, 4);
  const engine::Vector3 start = piece->transform().position();
  const engine::Vector3 target = center->transform().position();
  mgr->lastPlayerScore = 100;
  human->StartRoutine(human->MoveChessRoutine(piece, center, User::Player));
  world->RunFor(0.45f);  // fetched, now on its way
  // Comparing distances to the target proves movement towards it without fixing the path or the
  // exact moment.
  const float halfway = (piece->transform().position() - target).magnitude();
  EXPECT_LT(halfway, (start - target).magnitude());
  world->RunFor(0.6f);
  EXPECT_LT((piece->transform().position() - target).magnitude(), 0.5f);
  // Add 4 with a rook: 104, then b = int64(float(8) x 0.1) = 0.
  EXPECT_EQ(mgr->lastPlayerScore, 104);
}

TEST_F(Seats, AnOnlineChipIsCountedOnce) {
  shell::IdleGameSystem root;
  root.GameType = shell::GameType::Online;
  shell::GameSystem::Agent = &root;
  auto& matchmaking = world->CreateObject("Matchmaking").AddComponent<online::MatchmakingManager>();
  matchmaking.Init();
  // This stake stands for 1000, so the 2000 below is twice the stake and a 50 chip is worth 1000.
  matchmaking.currentStake = online::StakeTier::K1;
  auto& chip = world->CreateObject("Chip").AddComponent<board::PregameChess>();
  chip.InitMult(OperationType::Add, 50);
  mgr->lastPlayerScore = 2000;  // the online finish: twice the stake on a win
  human->StartRoutine(human->ApplyChessToStack(&chip, true));
  world->RunFor(2.0f);
  // 50 % of twice the stake, once: 2000 + 1000.
  EXPECT_EQ(mgr->lastPlayerScore, 3000);
  // Score and stack have to agree: a chip added to one and then carried over on top of the other
  // would show as 4000.
  EXPECT_EQ(human->GetStack()->Value, 3000);
  auto& doubler = world->CreateObject("Doubler").AddComponent<board::PregameChess>();
  doubler.InitMult(OperationType::Multiply, 2);
  human->StartRoutine(human->ApplyChessToStack(&doubler, true));
  world->RunFor(2.0f);
  // Cleared once the routines have run, because Agent points at the local root, which ends with
  // this test.
  shell::GameSystem::Agent = nullptr;
  // One stack's worth more (3000 x (2 - 1)), not two.
  EXPECT_EQ(mgr->lastPlayerScore, 6000);
  EXPECT_EQ(human->CounterTarget(), 6000);
}

TEST_F(Seats, TheHumansFirstPieceOnAnOperationWaitsForItsExplainer) {
  Board().Init(false);
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(2.1f);
  // Given to the seat only after the level is shown. Without it a placed piece scores with no such
  // wait, as in the flight test above.
  human->TutorialOperations = scene.explainer;
  board::Center* center = Board().TotalCenters().front();
  Board().SetCenterDeal(0, OperationType::Add, 4);
  mgr->lastPlayerScore = 100;
  bool placed = false;
  // Wraps the move so the test can see when it ends. What it needs comes in as parameters, which
  // the coroutine keeps, and not as captures, which would die with the temporary lambda at the end
  // of this statement. The referenced locals outlive the run.
  human->StartRoutine([](Player& seat, board::Center* c, bool& done) -> engine::Routine {
    co_await seat.MoveChessRoutine(seat.GetChess(), c, User::Player);
    done = true;
  }(*human, center, placed));
  world->RunFor(3.0f);
  // The routine is now held inside the move; closing the explainer is what lets it go on to score
  // and finish.
  ASSERT_TRUE(scene.explainer->isShowing);
  EXPECT_EQ(mgr->lastPlayerScore, 100);  // not scored while the explainer shows
  scene.explainer->CloseTutorial();
  world->RunFor(1.0f);
  EXPECT_TRUE(placed);
  EXPECT_EQ(mgr->lastPlayerScore, 104);
}

TEST_F(Seats, APieceBonusFliesItsPercentageAndKind) {
  mgr->lastPlayerScore = 5;
  auto rook = board::ChessPool::Agent->GetChess(2, false);
  ASSERT_TRUE(rook.ok());
  // Add 25 with a rook: 30, then b = 5: 35, and "+20%" flies.
  Claim(User::Player, OperationType::Add, 25, rook.value());
  EXPECT_EQ(mgr->lastPlayerScore, 35);
  ASSERT_EQ(mgr->ExtraScoresFlying(), 1);
  const auto* extra = world->FindObjectOfType<ExtraScore>();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->extraScoreText->text(), "+20%");
  // The index is not the piece's Value: a rook is dealt as 2, but its key is asked for with 1.
  EXPECT_EQ(ExtraScore::KindKey(1), "Chess.rook");
  // A pawn adds nothing and flies nothing.
  auto pawn = board::ChessPool::Agent->GetChess(0, false);
  Claim(User::Player, OperationType::Add, 25, pawn.value());
  EXPECT_EQ(mgr->lastPlayerScore, 60);
  EXPECT_EQ(mgr->ExtraScoresFlying(), 1);
  // Longer than a bonus text stays visible, so the first one is free again before the next claim.
  world->RunFor(2.1f);
  EXPECT_EQ(mgr->ExtraScoresFlying(), 0);
  Claim(User::Player, OperationType::Add, 25, rook.value());
  // Counts the texts ever built, not the ones in flight, so a second flight from a new object
  // would make it 2.
  EXPECT_EQ(mgr->ExtraScoresMade(), 1);  // reused
}

TEST_F(Seats, ThePieceBonusTextsStayASecondThenFadeOut) {
  ExtraScore& extra = ExtraScore::Build(*world, nullptr);
  for (int flight = 0; flight < 2; ++flight) {  // a pooled text starts opaque again
    SCOPED_TRACE(flight);
    extra.SetExtraScore(1, 20, false);
    const struct {
      float after;
      float alphaMin;
      float alphaMax;
    } checks[] = {{0.9f, 1.0f, 1.0f}, {1.25f, 0.05f, 0.95f}, {1.6f, 0.0f, 0.0f}};
    float elapsed = 0.0f;
    for (const auto& check : checks) {
      // The times in the table count from the start of the flight while RunFor takes a length, so
      // the steps are 0.9, 0.35 and 0.35 s.
      world->RunFor(check.after - elapsed, 60);
      elapsed = check.after;
      for (const engine::TextMesh* text : {extra.extraScoreText.Get(), extra.extraText.Get()}) {
        EXPECT_GE(text->color().a, check.alphaMin) << "at " << check.after;
        EXPECT_LE(text->color().a, check.alphaMax) << "at " << check.after;
      }
    }
  }
}

TEST_F(Seats, ARisingCounterReplaysTheScoreEffectAndAFallingOneDoesNot) {
  ASSERT_TRUE(human->updateScoreEffect);
  engine::ParticleSystem& effect = *human->updateScoreEffect;
  // Sets the value that the later ones are compared with. The effect is stopped after it, so
  // playing again can only come from the next update.
  human->UpdateValueOutput(100);
  effect.Stop(true, true);
  human->UpdateValueOutput(130);
  EXPECT_TRUE(effect.isPlaying());
  effect.Stop(true, true);
  human->UpdateValueOutput(90);
  EXPECT_FALSE(effect.isPlaying());
  // A rise is measured from the last value, not from the highest: 91 is below the earlier 130 but
  // above 90.
  human->UpdateValueOutput(91);
  EXPECT_TRUE(effect.isPlaying());
}

TEST_F(Seats, TakingTheLeadShowsTheBannerForAMomentAndLosingItHidesIt) {
  ASSERT_TRUE(human->leadingText);
  const engine::TextMesh& banner = *human->leadingText;
  // The resting size is read before the banner plays, since playing starts it from scale 0.
  const engine::Vector3 unit = banner.transform().localScale();
  human->SetLeader(true, true);  // the first move: the crown only
  EXPECT_FALSE(banner.gameObject().activeSelf());
  for (int lead = 0; lead < 2; ++lead) {  // the same banner plays each time
    SCOPED_TRACE(lead);
    human->SetLeader(true, false);
    // The banner is up at once but invisible, with alpha and scale at 0. It is full at 0.55 s,
    // still there at 1.55 s and inactive by 1.8 s.
    EXPECT_TRUE(banner.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(banner.color().a, 0.0f);
    EXPECT_FLOAT_EQ(banner.transform().localScale().x, 0.0f);
    world->RunFor(0.55f, 60);
    EXPECT_FLOAT_EQ(banner.color().a, 1.0f);
    EXPECT_NEAR(banner.transform().localScale().x, unit.x, 1e-3f);
    world->RunFor(1.0f, 60);  // 1.55 s: still up
    EXPECT_TRUE(banner.gameObject().activeSelf());
    world->RunFor(0.25f, 60);  // 1.8 s: faded out and gone
    EXPECT_FALSE(banner.gameObject().activeSelf());
  }
  human->SetLeader(true, false);
  // Still inside the banner's entrance, so losing the lead here has to cut off a running
  // animation.
  world->RunFor(0.3f, 60);
  human->SetLeader(false, false);
  EXPECT_FALSE(banner.gameObject().activeSelf());
  // Runs past the time the cut-off animation would have taken, so a leftover step that brought the
  // banner back would be seen.
  world->RunFor(2.0f, 60);
  EXPECT_FALSE(banner.gameObject().activeSelf());
  EXPECT_FALSE(human->ShowsCrown());
}

}  // namespace
}  // namespace match::testing
