/*
 * Plays one seat of a match, from dealing its pieces to showing its score. Init places the money
 * stack and records the rest poses of crown, banner and hand, then deals the supply; PlacePieces
 * later draws pieces from that supply and sends them one at a time through MoveChessRoutine. That
 * routine settles whether the opponent blocks (by menu, by bot or over the network) before it
 * activates the center and reports the claim to Match. The routines span many frames, so they hold
 * engine::Ref handles and test them again after waits. The counter and the leader's crown run
 * beside this, with their own routines and tweens that a newer call stops.
 */
#include "match/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/pieces/ChessPool.h"
#include "board/rules/CenterStrength.h"
#include "board/tutorial/TutorialOperations.h"
#include "economy/CoinMgr.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "match/BlockMenu.h"
#include "match/EngineRandomSource.h"
#include "match/GameMgr.h"
#include "match/LevelMgr.h"
#include "match/MoneyMgr.h"
#include "match/ScoreMgr.h"
#include "match/TextMeshFade.h"
#include "match/rules/BlockRules.h"
#include "match/rules/BonusChip.h"
#include "match/rules/LevelGates.h"
#include "match/rules/LevelRecord.h"
#include "match/rules/MoneyMath.h"
#include "online/MatchmakingManager.h"
#include "online/OnlineMainService.h"
#include "progression/ChessUpgradeMgr.h"
#include "shell/GameSystem.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/analytics/PlacementType.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sound/SoundsMgr.h"

namespace match {
namespace {

// Upper limit when the bot's loadout is varied. A slot already at or above 5 is not raised, but it
// can still be lowered.
constexpr int kDefaultKindCap = 5;

}  // namespace

// Without a GameSystem the match counts as offline.
bool Player::IsOnlineMatch() const {
  return shell::GameSystem::Agent && shell::GameSystem::Agent->GameType == shell::GameType::Online;
}

// Must run before the crown, banner or hand is moved: the poses read here are the ones later
// animations return to. The stack may be null when there is no money manager, and the counter then
// shows the initial value.
void Player::Init(std::int64_t initialStackValue) {
  MoneyStack* stack = MoneyMgr::Agent ? MoneyMgr::Agent->GetStack() : nullptr;
  _moneyStack = stack;
  if (stack) {
    // The parent changes first because the position and angles that follow are local to the new
    // parent.
    stack->transform().SetParent(transform().parent(), false);
    stack->transform().SetLocalPosition(stackPosition);
    stack->transform().SetLocalEulerAngles({0.0f, cardLayAngle, 0.0f});
    stack->gameObject().SetActive(true);
    stack->Init(initialStackValue);
  }
  if (crownSprite) {
    crownSprite->SetActive(false);
    _crownInitialPosition = crownSprite->transform().position();
  }
  if (leadingText) {
    // SetLeader shrinks the banner to zero and pops it back up to this scale, so it has to be
    // saved while still untouched.
    _bannerScale = leadingText->transform().localScale();
    leadingText->gameObject().SetActive(false);
  }
  if (PlayerAvatar) PlayerAvatar->gameObject().SetActive(true);
  if (PlayerRightHand) {
    // The position is kept in world space, since MoveHandTo tweens to world targets.
    _handInitialPosition = PlayerRightHand->transform().position();
    _handInitialRotationAngles = PlayerRightHand->transform().localEulerAngles();
    PlayerRightHand->Init();
  }
  // Seeds the counter, so the first UpdateValueOutput counts up or down from the initial stack
  // instead of from a stale number.
  _prevDisplayValue = initialStackValue;
  WriteCounter(stackValueOutput.Get(), stack ? stack->Value : initialStackValue);
  CreateContainers();
}

// ---- supply ----------------------------------------------------------------

void Player::CreateContainers() {
  // Earlier pieces go back before new ones are drawn, so a second deal does not add to the first.
  ReturnSupply();
  totalCount = rules::LevelRecord::DealtPieces(LevelMgr::Current(), IsOnlineMatch());
  // Integer division: only full containers are dealt, and a remainder smaller than kContainerSize
  // yields no container.
  for (int index = 0; index < totalCount / Supply::kContainerSize; ++index) CreateSingleContainer(index);
  // The supply stays invisible at zero scale until ShowContainers grows it to 1.
  if (containerParent) containerParent->SetLocalScale(engine::Vector3::zero());
}

// Deals again from the first slots of the loadout, as index 0 does. Unlike CreateContainers it
// leaves totalCount and the parent's scale alone.
void Player::RedealSingleContainer() {
  ReturnSupply();
  CreateSingleContainer(0);
}

// Empties the supply in a fixed order: pieces to the pool, then the bookkeeping, then the
// container objects. A piece still parented to a container when that is destroyed would go with
// it.
void Player::ReturnSupply() {
  // The pieces still in the trays go back to their pool.
  if (board::ChessPool::Agent)
    for (int c = 0; c < centers.ContainerCount(); ++c)
      for (const auto& piece : centers.PiecesOf(c))
        if (piece) {
          // Out of the tray first: the pool keeps its objects where they are.
          piece->transform().SetParent(nullptr, true);
          board::ChessPool::Agent->ReturnChess(piece.Get());
        }
  centers.Clear();
  // Counting down keeps the indices still to visit valid even if a destroyed child leaves the list
  // at once.
  if (containerParent)
    for (int i = containerParent->childCount() - 1; i >= 0; --i)
      engine::Destroy(&containerParent->GetChild(i).gameObject());
}

// Builds an empty container: a tray for show and kContainerSize pivots that pieces are parented
// to. Containers line up along negative z, one unit per position, so position 2 sits at z = -2.
// The caller still has to register it with centers.
board::Container& Player::MakeContainer(int position) {
  engine::World& w = world();
  engine::Transform* parent = containerParent ? containerParent.Get() : &transform();
  engine::GameObject& object = w.CreateObject("Container", parent);
  auto& container = object.AddComponent<board::Container>();
  object.transform().SetLocalPosition({0.0f, 0.0f, -static_cast<float>(position)});
  engine::GameObject& tray =
      engine::Primitives::Create(w, engine::PrimitiveType::Cube, "Tray", &object.transform());
  tray.transform().SetLocalScale({5.2f, 0.1f, 0.9f});
  container.meshRenderer = tray.GetComponent<engine::MeshRenderer>();
  for (int k = 0; k < Supply::kContainerSize; ++k) {
    engine::GameObject& pivot = w.CreateObject("Pivot" + std::to_string(k), &object.transform());
    // Pivots stand one unit apart starting at x = -2, so k = 0 gives -2 and k = 4 gives 2.
    pivot.transform().SetLocalPosition({static_cast<float>(k) - 2.0f, 0.1f, 0.0f});
    container.pivots.emplace_back(&pivot.transform());
  }
  return container;
}

// Returns null when there is no pool or the pool reports an error, which is logged. Callers skip
// that slot and carry on, so a container can hold fewer pieces than it has pivots.
board::Chess* Player::MakePiece(int value) {
  if (!board::ChessPool::Agent) return nullptr;
  auto piece = board::ChessPool::Agent->GetChess(value, IsBotSeat());
  if (!piece.ok()) {
    engine::Log::Error(piece.error().message);
    return nullptr;
  }
  board::Chess* chess = piece.value();
  chess->gameObject().SetActive(true);
  return chess;
}

// Picks the piece values by priority: a loadout dealt for this match, then the one from the
// upgrade manager, then all zeros. The result is a copy, so callers may change it freely.
std::array<int, 15> Player::Loadout() const {
  // Ties the literal 15 in the signatures to the manager's slot count; a change there fails the
  // build instead of mismatching the arrays.
  static_assert(progression::ChessUpgradeMgr::Slots == 15);
  if (dealtLoadout) return *dealtLoadout;
  if (progression::ChessUpgradeMgr::Agent) return progression::ChessUpgradeMgr::Agent->GetChessArray();
  return {};
}

// Fills a new container from its own stretch of the loadout, starting at index * kContainerSize.
// With five pieces to a container, index 1 would read slots 5 to 9; slots past the end of the
// loadout give value 0.
void Player::CreateSingleContainer(int index) {
  board::Container& container = MakeContainer(index);
  std::array<int, 15> loadout = Loadout();
  // The bot's pieces vary a little around the player's loadout from level 10,
  // afresh for every container.
  // Never online: both boards deal the cards' pieces exactly.
  if (IsBotSeat() && !IsOnlineMatch() && LevelMgr::Current() >= rules::LevelGates::BotLoadoutVaries)
    for (int& slot : loadout) {
      // A first draw of 1 keeps the slot; otherwise a second draw moves it one step down or up,
      // within 0 and the cap. A slot at 5 can become 4 but not 6, and a slot at 0 that draws down
      // stays 0. Changes touch the local copy, so they do not pile up from container to container.
      if (engine::Random::Range(0, 2) == 1) continue;
      if (engine::Random::Range(0, 2) == 1) {
        if (slot > 0) --slot;
      } else if (slot < kDefaultKindCap) {
        ++slot;
      }
    }
  std::vector<engine::Ref<board::Chess>> pieces;
  for (int k = 0; k < Supply::kContainerSize; ++k) {
    const auto slot = static_cast<std::size_t>(index * Supply::kContainerSize + k);
    board::Chess* chess = MakePiece(slot < loadout.size() ? loadout[slot] : 0);
    if (!chess) continue;
    engine::Transform& pivot = *container.pivots[static_cast<std::size_t>(k)];
    // Parented without keeping the world pose, then reset, because a pooled piece may still carry
    // the position and scale of its last use.
    chess->transform().SetParent(&pivot, false);
    chess->transform().SetLocalPosition(engine::Vector3::zero());
    chess->transform().SetLocalScale(engine::Vector3::one());
    // This sets the world rotation, not the local one, so the piece stands upright however the
    // tray is turned.
    chess->transform().SetRotation(engine::Quaternion::identity());
    chess->SetOwner(playerIndex);
    pieces.emplace_back(chess);
  }
  // The container takes a copy of the list before the next line moves it into centers; swapped,
  // the container would receive an emptied list.
  container.centers = pieces;
  centers.Add(engine::Ref<board::Container>(&container), std::move(pieces));
}

// Grants extra pieces of the clicked piece's value. The supply's plan decides between a new
// container and the free slots of the last one; the pieces then fly in from the center that gave
// them, as recorded by MoveChessRoutine.
void Player::CreateSingleContainerWithChess(const board::Chess& clickedChess) {
  const Supply::GrantPlan plan = centers.PlanGrant();
  board::Container* container = nullptr;
  if (plan.newContainer) {
    container = &MakeContainer(plan.position);
    // Registered while still empty, so that AppendToLast below adds the granted pieces to this
    // container.
    centers.Add(engine::Ref<board::Container>(container), {});
  } else {
    container = centers.ContainerAt(centers.ContainerCount() - 1).Get();
    if (container) container->transform().SetLocalPosition({0.0f, 0.0f, -static_cast<float>(plan.position)});
  }
  if (!container) return;
  // Fills from the first free slot to the end; slots before it are left as they are.
  for (int s = plan.firstSlot; s < Supply::kContainerSize; ++s) {
    board::Chess* chess = MakePiece(clickedChess.Value);
    if (!chess) continue;
    chess->SetOwner(playerIndex);
    engine::Transform& t = chess->transform();
    engine::Transform& pivot = *container->pivots[static_cast<std::size_t>(s)];
    // The piece is parented to its pivot but placed in world space at the granting center, from
    // where it jumps to the pivot.
    t.SetParent(&pivot, true);
    t.SetPosition(additionalChessCenterPosition);
    t.SetLocalScale(engine::Vector3::zero());
    t.SetRotation(engine::Quaternion::identity());
    engine::DoScale(t, 1.0f, 0.5f);
    // Jumps start 0.3 s apart, counted from the first filled slot: with firstSlot 2, slot 4 waits
    // 0.6 s. The growth above has no delay, so later pieces are already growing while they wait.
    engine::DoJump(t, pivot.position(), 5.0f, 1, 0.3f)
        .SetDelay(static_cast<float>(s - plan.firstSlot) * 0.3f);
    // The granted piece joins the supply at once, still in flight: the seat
    // can take it straight away instead of finding an empty container.
    centers.AppendToLast(engine::Ref<board::Chess>(chess));
    container->centers.emplace_back(chess);
  }
}

void Player::ShowContainers() {
  if (containerParent) engine::DoScale(*containerParent, 1.0f, 0.5f);
}

// Takes the next living piece from the supply, passing over references whose piece is gone, and
// returns null once nothing is left. The piece is still parented to its pivot; MoveChessRoutine
// detaches it.
board::Chess* Player::GetChess() {
  while (auto taken = centers.Take()) {
    if (taken->emptied && *taken->emptied) {
      // The tray of an emptied container shrinks after a second's delay, as the last piece is
      // still its child until the hand lifts it.
      engine::Transform& tray = (*taken->emptied)->transform();
      engine::DoScale(tray, 0.0f, 0.5f).SetDelay(1.0f);
    }
    if (board::Chess* chess = taken->piece.Get()) {
      // A granted piece still flying in stops where it is: the hand takes it from there.
      engine::Tweens::Kill(&chess->transform());
      // A granted piece may have been stopped halfway through growing, so its full size is
      // restored.
      chess->transform().SetLocalScale(engine::Vector3::one());
      return chess;
    }
  }
  return nullptr;
}

// Falls back to 1 rather than 0 when the opponent or its stack is absent.
std::int64_t Player::OpponentStackValue() const {
  const Player* other = Opponent();
  return other && other->GetStack() ? other->GetStack()->Value : 1;
}

// ---- placement ---------------------------------------------------------------

engine::Routine Player::PlacePieces(std::vector<board::Center*> centersToFill) {
  // The raw pointers are turned into Refs because a center may be destroyed while an earlier piece
  // is still being placed.
  std::vector<engine::Ref<board::Center>> queue(centersToFill.begin(), centersToFill.end());
  std::size_t next = 0;
  // BringHandHome reads this flag to leave a hand alone that took no part in the placement.
  _handUsed = false;
  while (next < queue.size() || centers.Empty()) {
    _handUsed = true;
    board::Chess* chess = GetChess();
    if (!chess) break;
    board::Center* center = queue[next++].Get();
    if (!center) continue;
    // Awaited inside the loop, so a piece's block decision and claim are finished before the next
    // piece is drawn.
    co_await MoveChessRoutine(chess, center, UserType);
  }
}

// Counts placements put to the bot's block decision. It lives in the saved preferences, so it
// carries on from one match to the next.
int Player::totalBlock() { return shell::Prefs().GetInt(TotalBlockPref, 0); }

// Saved values: the store takes every write and reports a failed save to the player itself.
void Player::UpdateTotalBlock() { shell::Prefs().SetInt(TotalBlockPref, totalBlock() + 1).IgnoreError(); }

// Lets the human answer a placement by the bot. It runs on the bot's seat, so OpponentStackValue
// is the human's stack. The answer is left in BlockMenu's MoveBlocked for MoveChessRoutine to
// read; without a menu it returns at once.
engine::Routine Player::OfferBlock(board::Center& center) {
  BlockMenu* menu = BlockMenu::Agent;
  if (!menu) co_return;
  const std::int32_t amount =
      rules::AmountAtRisk(center.operationType(), center.value(), OpponentStackValue());
  if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->ShowCoinCounter(true);
  menu->Show(center.operationType(), amount);
  // A menu that disappears also ends the wait, so the placement cannot hang on it.
  co_await engine::WaitUntil([] { return !BlockMenu::Agent || BlockMenu::Agent->IsClosed(); });
  if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->ShowCoinCounter(false);
}

// Decides for the bot whether to block the human's placement. It runs on the human's seat:
// GetStack is the human's stack and OpponentStackValue the bot's. The result goes out through the
// reference, which stays false on the early return and must outlive the await.
engine::Routine Player::BotDecidesBlock(board::Center& center, bool& blocked) {
  const board::OperationType op = center.operationType();
  // Until the explainer of the operation has been seen the bot lets it pass
  // and the placement is not counted.
  if (board::TutorialOperations::NeedToShowTutorial(op, board::CenterStrength::Low)) co_return;
  // Counted before BotBlocks reads the total, so from a stored 0 the first decision sees 1.
  UpdateTotalBlock();
  const std::int64_t humanStack = GetStack() ? GetStack()->Value : 1;
  EngineRandomSource random;
  blocked = rules::BotBlocks(totalBlock(), OpponentStackValue(), humanStack, random);
  if (BlockMenu::Agent) BlockMenu::Agent->MoveBlocked = blocked;
  // The thinking overlay: 2.3 s, and the blocked panel 1.5 s more; a seat
  // without one keeps the same pace.
  if (thinkMenu) {
    co_await thinkMenu->Show(blocked);
  } else {
    co_await engine::Wait(BotThinkMenu::FadeInSeconds + BotThinkMenu::DrainSeconds);
    if (blocked) co_await engine::Wait(BotThinkMenu::BlockedSeconds);
  }
}

// Shows the explainer of an operation and holds the caller until it closes. The two operations
// that grant extra moves or pieces are skipped here.
engine::Routine Player::Explain(board::OperationType op, float value) {
  if (!TutorialOperations || op == board::OperationType::AdditionalMove ||
      op == board::OperationType::AdditionalChess)
    co_return;
  StartRoutine(TutorialOperations->ShowTutorial(op, value));
  // The explainer runs as a routine of its own; this waits on its isShowing flag, and a vanished
  // explainer counts as closed.
  co_await engine::WaitUntil([this] { return !TutorialOperations || !TutorialOperations->isShowing; });
}

// Starts the move and returns at once; callers that need the hand to arrive wait for the same
// duration themselves. The running tween is killed first, so two moves do not pull on the hand
// together.
void Player::MoveHandTo(engine::Vector3 target, float duration) {
  engine::Transform* hand = Hand();
  if (!hand) return;
  engine::Tweens::Kill(hand);
  engine::DoMove(*hand, target, duration);
}

void Player::BringHandHome() {
  if (_handUsed) MoveHandTo(_handInitialPosition, kPieceMoveTime);
}

// Sends the hand home whatever _handUsed says, and unlike BringHandHome can be awaited until it
// arrives.
engine::Routine Player::ResetHandPosition() {
  MoveHandTo(_handInitialPosition, kPieceMoveTime);
  co_await engine::Wait(kPieceMoveTime);
}

namespace {

void PlayChessRelease() {
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayChessRelease();
}

}  // namespace

// Carries one piece onto a center and settles the result. The order matters: the center gets its
// owner, the block question is answered, the human sees the explainer, and only then is the center
// activated and the claim passed to Match. Handles are tested after the long waits because the
// match can be torn down meanwhile.
engine::Routine Player::MoveChessRoutine(board::Chess* chess, board::Center* targetCenter, board::User user) {
  const engine::Ref<Player> self(this);
  const engine::Ref<board::Chess> piece(chess);
  const engine::Ref<board::Center> center(targetCenter);
  if (!piece || !center) co_return;
  // The hand closes over the piece in its tray and carries it onto the center;
  // a seat without a hand lets the piece fly there by itself.
  if (PlayerRightHand) {
    PlayerRightHand->PutGrab();
    MoveHandTo(piece->transform().position() + ChessCollectOffset, kPieceMoveTime);
  }
  // The wait runs with or without a hand, so both kinds of seat keep the same pace.
  co_await engine::Wait(kPieceMoveTime);
  if (!self || !piece || !center) co_return;
  if (engine::Transform* hand = Hand()) {
    piece->transform().SetParent(hand, true);
    MoveHandTo(center->transform().position() + ChessCollectOffset, kPieceMoveTime);
  } else {
    piece->transform().SetParent(nullptr, true);
    engine::DoJump(piece->transform(), center->transform().position(), 1.0f, 1, kPieceMoveTime);
  }
  co_await engine::Wait(kPieceMoveTime);
  if (!self || !piece || !center) co_return;
  PlayChessRelease();
  // Cleared before any new question, otherwise the answer to the previous placement could be read
  // as the answer to this one.
  if (BlockMenu::Agent) BlockMenu::Agent->MoveBlocked = false;
  if (PlayerRightHand) PlayerRightHand->ReleaseGrab();
  center->SetOwner(user != board::User::Player, piece.Get());
  // Operation and value are copied now because they are used again after several waits.
  const board::OperationType op = center->operationType();
  const float value = center->value();
  bool blocked = false;
  // Stays 0 unless OnlineBlockPhase opens an offer; the later online steps run only for a number
  // above 0.
  int offer = 0;
  if (rules::IsBlockable(op)) {
    if (IsOnlineMatch()) {
      co_await OnlineBlockPhase(*center, offer);
    } else if (IsBotSeat()) {
      co_await OfferBlock(*center);
      blocked = BlockMenu::Agent && BlockMenu::Agent->MoveBlocked;
    } else {
      co_await BotDecidesBlock(*center, blocked);
    }
  }
  if (!self || !center) co_return;
  if (!IsBotSeat()) co_await Explain(op, value);
  if (!self || !center) co_return;
  online::OnlineMainService* service = online::OnlineMainService::Instance;
  if (offer > 0 && service) {
    // The online answer is read here, after the phase and the explainer. If none came, blocked
    // stays false and the placement goes through.
    if (const std::optional<bool> answer = service->BlockAnswer(offer)) {
      blocked = *answer;
      if (BlockMenu::Agent) BlockMenu::Agent->MoveBlocked = blocked;
      co_await engine::Wait(1.0f);
      if (!self || !center) co_return;
    }
  }
  center->SetState(board::CenterState::Activated, blocked);
  // Remembered before Match hears of the claim, so that pieces granted by it can start their
  // flight from this center.
  if (op == board::OperationType::AdditionalChess)
    additionalChessCenterPosition = center->transform().position();
  // A blocked placement is never reported to Match; instead the opponent's seat lays its blocking
  // piece on the center.
  if (blocked) {
    if (Player* other = Opponent()) co_await other->BlockChessRoutine(center.Get());
  } else if (Match && piece) {
    Match->ClaimedCenter(user, op, value, piece.Get());
  }
  // Past the offer: the host takes the answer down once both boards are.
  if (offer > 0 && online::OnlineMainService::Instance)
    online::OnlineMainService::Instance->ResetChooseBlockServerRpc();
  co_await engine::Wait(kPieceMoveTime);
}

// Opens a numbered block offer and waits for its answer while showing this peer's side of it. The
// number goes back through offer; the answer itself stays with the service, where MoveChessRoutine
// reads it. Without a service offer is left at 0.
engine::Routine Player::OnlineBlockPhase(board::Center& center, int& offer) {
  online::OnlineMainService* service = online::OnlineMainService::Instance;
  if (!service) co_return;
  // The seat that is not the bot's is this peer's own player: the opponent defends.
  offer = service->OpenBlockOffer(!IsBotSeat());
  // A local copy for the lambda, so the wait does not depend on the caller's reference.
  const int number = offer;
  // Besides an answer, a lost service, a fault or leaving the online mode ends the wait, so a
  // dropped connection cannot stall the placement.
  auto arrived = [number] {
    const online::OnlineMainService* s = online::OnlineMainService::Instance;
    const bool online =
        shell::GameSystem::Agent && shell::GameSystem::Agent->GameType == shell::GameType::Online;
    return !s || !online || s->Faulted() || s->BlockAnswer(number).has_value();
  };
  if (IsBotSeat()) {
    // The opponent attacks this peer's player, who answers on the offer.
    BlockMenu* menu = BlockMenu::Agent;
    const std::int32_t amount =
        rules::AmountAtRisk(center.operationType(), center.value(), OpponentStackValue());
    if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->ShowCoinCounter(true);
    if (menu) menu->Show(center.operationType(), amount);
    co_await engine::WaitUntil(arrived);
    const online::OnlineMainService* now = online::OnlineMainService::Instance;
    // The extra pause comes only after a block; a missing answer counts as not blocked.
    if (now && now->BlockAnswer(number).value_or(false)) co_await engine::Wait(1.5f);
    if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->ShowCoinCounter(false);
    co_return;
  }
  // This peer's player attacks: the opponent thinks it over on its own board.
  if (thinkMenu) thinkMenu->Show();
  co_await engine::WaitUntil(arrived);
  co_await engine::Wait(0.3f);
  const online::OnlineMainService* now = online::OnlineMainService::Instance;
  const bool blocked = now && now->BlockAnswer(number).value_or(false);
  if (thinkMenu) co_await thinkMenu->ShowBlock(blocked);
}

// Lays a dark blocking piece on the center. It is called on the defending seat, so that seat's
// hand does the carrying, while the attacker's MoveChessRoutine awaits the end.
engine::Routine Player::BlockChessRoutine(board::Center* targetCenter) {
  const engine::Ref<Player> self(this);
  const engine::Ref<board::Center> center(targetCenter);
  engine::GameObject& blocker =
      engine::Primitives::Create(world(), engine::PrimitiveType::Cylinder, "BlackChess");
  blocker.transform().SetPosition(blockingPieceStart);
  // Uniform scale of 0.3 * 1.3 = 0.39.
  blocker.transform().SetLocalScale(engine::Vector3{0.3f, 0.3f, 0.3f} * 1.3f);
  if (auto* renderer = blocker.GetComponent<engine::MeshRenderer>())
    renderer->material().SetColor(engine::Color{0.08f, 0.08f, 0.1f, 1.0f});
  const engine::Ref<engine::GameObject> piece(&blocker);
  if (PlayerRightHand) {
    PlayerRightHand->PutGrab();
    MoveHandTo(blockingPieceStart + ChessCollectOffset, 0.3f);
  }
  co_await engine::Wait(0.3f);
  if (!self || !center || !piece) co_return;
  // The target lies 0.2 above the center; the piece is set down onto it once it has arrived.
  const engine::Vector3 onCenter = center->transform().position() + engine::Vector3{0.0f, 0.2f, 0.0f};
  if (engine::Transform* hand = Hand()) {
    piece->transform().SetParent(hand, true);
    MoveHandTo(onCenter + ChessCollectOffset, 0.5f);
  } else {
    engine::DoMove(piece->transform(), onCenter, 0.5f);
  }
  co_await engine::Wait(0.5f);
  if (!self || !center || !piece) co_return;
  // Taken off the hand before the hand goes home, or the piece would travel back with it. As a
  // child of the center it now moves and disappears with the center.
  piece->transform().SetParent(&center->transform(), true);
  piece->transform().SetLocalPosition(engine::Vector3::zero());
  PlayChessRelease();
  if (PlayerRightHand) PlayerRightHand->ReleaseGrab();
  MoveHandTo(_handInitialPosition, 0.3f);
  co_await engine::Wait(0.3f);
}

// Plays the bonus chip into the stack, then books its payout. The money is added only after the
// carry, so if the seat or chip goes away on the way nothing is paid.
engine::Routine Player::ApplyChessToStack(board::PregameChess* pregameChess, bool onWin) {
  const engine::Ref<Player> self(this);
  const engine::Ref<board::PregameChess> chip(pregameChess);
  if (!chip) co_return;
  // The hand fetches the chip, then carries it, hidden in its fist, to beside the stack.
  if (PlayerRightHand) {
    PlayerRightHand->PutGrab();
    MoveHandTo(chip->transform().position() + ChessCollectOffset, kChipFetchSeconds);
  }
  co_await engine::Wait(kChipFetchSeconds);
  if (!self || !chip) co_return;
  // The parent is read before the hand takes the chip, since it is needed to put the chip back.
  const engine::Ref<engine::Transform> home(chip->transform().parent());
  if (engine::Transform* hand = Hand()) chip->transform().SetParent(hand, true);
  chip->gameObject().SetActive(false);
  const engine::Vector3 beside =
      (GetStack() ? GetStack()->transform().position() : stackPosition) + engine::Vector3{1.0f, 0.0f, 0.0f};
  MoveHandTo(beside, kChipCarrySeconds);
  co_await engine::Wait(kChipCarrySeconds);
  if (!self || !chip) co_return;
  // Back where it came from, so it goes with its own screen.
  chip->transform().SetParent(home.Get(), true);
  // Started without waiting, so the payout is booked while the hand is still on its way home.
  StartRoutine(ResetHandPosition());
  if (PlayerRightHand) PlayerRightHand->ReleaseGrab();
  GameMgr* mgr = GameMgr::Agent;
  if (!mgr) co_return;
  // The stake is 0 outside matchmaking.
  const std::int64_t stake =
      online::MatchmakingManager::Instance
          ? static_cast<std::int64_t>(online::MatchmakingManager::Instance->currentStake)
          : 0;
  const std::int64_t stack = GetStack() ? GetStack()->Value : mgr->lastPlayerScore;
  const std::int64_t amount =
      rules::BonusChipAmount(chip->OperationType, chip->MultValue, stack, stake, onWin);
  // Counted once: the online finish has already set the score from the stake.
  const std::int64_t before = mgr->lastPlayerScore;
  // The sum is limited to the 64-bit range, so the score may rise by less than amount; the next
  // line therefore passes on the real difference.
  mgr->lastPlayerScore = rules::SaturatingAdd(mgr->lastPlayerScore, amount);
  const bool booked = mgr->OnChipPayout(mgr->lastPlayerScore - before);
  mgr->UpdateScores();
  // A booked win is in the free cash already.
  ReportChipPayout(amount, booked ? 0 : mgr->lastPlayerScore, mgr->PlayedLevel());
  UpdateValueOutput(mgr->lastPlayerScore);
  co_await engine::Wait(0.5f);
}

// Reports the payout to analytics with the balance after it. The caller passes 0 as the score once
// the win is in the free cash: 500 free plus an unbooked 200 gives 700, and a booked 700 plus 0
// gives 700 as well.
void Player::ReportChipPayout(std::int64_t amount, std::int64_t playerScore, int level) {
  shell::ItemTransactionParameters money({shell::ItemNameType::Money, shell::ItemType::consumable},
                                         static_cast<double>(amount), shell::TransactionType::In);
  money.level = std::to_string(level);
  money.unitCost = 1.0;
  const std::int64_t freeCash = ScoreMgr::Agent ? ScoreMgr::Agent->GetFreeCash() : 0;
  money.balance = static_cast<double>(rules::SaturatingAdd(freeCash, playerScore));
  money.placement = shell::ToString(shell::PlacementType::multiply_reward);
  money.currencyUsed = shell::CurrencyUsed::money;
  shell::QuenlooTavelle::OnItemTransaction(money);
}

// ---- counter and crown -------------------------------------------------------

void Player::WriteCounter(engine::TextMesh* label, std::int64_t value) {
  if (!label) return;
  std::string text = std::to_string(value) + "$";
  const auto letters = static_cast<float>(text.size());
  // Long texts shrink in proportion and short ones keep full size. If 6 characters fit, the 9 of
  // "12345678$" are drawn at 6/9 of the size; the dollar sign counts too.
  label->SetCharacterSize(kCounterCharacterSize *
                          std::min(1.0f, static_cast<float>(kCounterFitChars) / letters));
  label->SetText(std::move(text));
}

// Animates the counter to a new value. The target is stored at once as the next starting point, so
// a call that interrupts a count starts from the old target, not from the number on screen.
void Player::UpdateValueOutput(std::int64_t value) {
  if (_counter.running()) StopRoutine(_counter);
  const std::int64_t from = _prevDisplayValue;
  _prevDisplayValue = value;
  if (value > from && updateScoreEffect) {
    if (updateScoreEffect->isPlaying()) updateScoreEffect->Stop();
    updateScoreEffect->Play();
  }
  // The duration is 0.1 s per unit, at most 0.5 s: a change of 3 takes 0.3 s, and 5 or more takes
  // 0.5 s. Subtracting as doubles avoids 64-bit overflow.
  const double difference = std::abs(static_cast<double>(value) - static_cast<double>(from));
  const float duration = static_cast<float>(std::min(difference * 0.1, 0.5));
  // An unchanged value or an inactive seat skips the animation and writes the number directly.
  if (!isActiveAndEnabled() || duration <= 0.0f) {
    WriteCounter(stackValueOutput.Get(), value);
    return;
  }
  _counter = StartRoutine(CountTo(from, value, duration));
}

engine::Routine Player::CountTo(std::int64_t from, std::int64_t to, float duration) {
  // Interpolated in double and in 64 bits so a stack beyond 32 bits counts right.
  for (float t = 0.0f; t < duration; t += engine::Time::deltaTime()) {
    const double k = static_cast<double>(t / duration);
    const auto shown = static_cast<std::int64_t>(static_cast<double>(from) +
                                                 (static_cast<double>(to) - static_cast<double>(from)) * k);
    WriteCounter(stackValueOutput.Get(), shown);
    co_await engine::NextFrame{};
  }
  // The loop ends before reaching the target, so the exact value is written last, free of
  // rounding.
  WriteCounter(stackValueOutput.Get(), to);
}

// Shows or removes the sign of leadership. On the first move the crown merely appears, without
// slide or banner.
void Player::SetLeader(bool isLeader, bool firstMove) {
  if (!crownSprite) return;
  engine::Transform& crown = crownSprite->transform();
  // Stops a slide still under way, which would otherwise keep moving the crown against the new
  // one.
  engine::Tweens::Kill(&crown);
  if (isLeader) {
    crownSprite->SetActive(true);
    if (firstMove) return;
    // Starts one unit back along z from the saved position, so the relative move of +1 ends
    // exactly on it. Setting the start absolutely keeps repeated changes of lead from drifting.
    crown.SetPosition(_crownInitialPosition - engine::Vector3{0.0f, 0.0f, 1.0f});
    engine::DoMoveZ(crown, 1.0f, LeaderCrownSeconds).SetRelative();
    // The banner pops up with the crown, stays a second, then fades away.
    HideBanner();
    if (leadingText && isActiveAndEnabled()) {
      engine::TextMesh& banner = *leadingText;
      banner.gameObject().SetActive(true);
      // Alpha and scale start at zero before the tweens are created, so the banner does not flash
      // at full size.
      SetTextAlpha(banner, 0.0f);
      banner.transform().SetLocalScale(engine::Vector3::zero());
      DoTextFade(banner, 1.0f, BannerFadeSeconds);
      engine::DoScale(banner.transform(), _bannerScale, LeaderCrownSeconds).SetEase(engine::Ease::OutBack);
      _banner = StartRoutine(BannerOut());
    }
    return;
  }
  // Losing the lead takes the banner away at once, whatever it was doing.
  HideBanner();
  if (!crownSprite->activeSelf()) return;
  // The completion may run after this seat is gone, so it captures a Ref to the crown and tests
  // it.
  const engine::Ref<engine::GameObject> object(crownSprite);
  engine::DoMoveZ(crown, -1.0f, 0.3f).SetRelative().OnComplete([object] {
    if (object) object->SetActive(false);
  });
}

// Times the banner's exit: it waits out the pop and the stay, fades, and hides the object only
// once the fade has run.
engine::Routine Player::BannerOut() {
  co_await engine::Wait(LeaderCrownSeconds + BannerStaySeconds);
  if (leadingText) DoTextFade(*leadingText, 0.0f, BannerFadeSeconds);
  co_await engine::Wait(BannerFadeSeconds);
  if (leadingText) leadingText->gameObject().SetActive(false);
}

// The routine is stopped before the tweens, so it cannot start a new fade afterwards. The text and
// its transform are killed separately because the fade and the scaling run on different targets.
void Player::HideBanner() {
  if (_banner.running()) StopRoutine(_banner);
  if (!leadingText) return;
  engine::Tweens::Kill(leadingText.Get());
  engine::Tweens::Kill(&leadingText->transform());
  leadingText->gameObject().SetActive(false);
}

// Points a copied seat's references at the objects copied along with it. A new scene reference in
// the class needs its line here, or the copy goes on using the source's object.
void Player::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Match);
  map.Remap(stackValueOutput);
  map.Remap(crownSprite);
  map.Remap(leadingText);
  map.Remap(updateScoreEffect);
  map.Remap(containerParent);
  map.Remap(MainService);
  map.Remap(TutorialOperations);
  map.Remap(thinkMenu);
  map.Remap(PlayerAvatar);
  map.Remap(PlayerRightHand);
  for (auto& opponent : opponents) map.Remap(opponent);
}

}  // namespace match
