/*
 * Runs the board in the scene: it builds nodes and centers from the lattice, deals the operations,
 * slides the table in and out, and answers questions about moves and completed centers. The rules
 * live in board_; the scene objects mirror it, and nodes_ and totalCenters_ use the lattice's own
 * indices, so a rule result leads straight to its object. Init must come first, then ShowLevel
 * deals and opens the turn. Teardown hands everything back to the pools, and Init calls it when a
 * board already exists.
 */
#include "board/service/MainService.h"

#include <random>

#include "board/build/BoardPools.h"
#include "board/build/TableTemplate.h"
#include "board/lattice/SceneRootFlags.h"
#include "board/pieces/ChessPool.h"
#include "board/rules/ReadyCenters.h"
#include "board/rules/SetOperations.h"
#include "board/rules/ShuffleField.h"
#include "board/tutorial/Tutorial.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/GameMgr.h"
#include "match/LevelMgr.h"
#include "match/rules/PossibleMoves.h"
#include "online/OnlineMainService.h"
#include "progression/streaks/GoldStreakMgr.h"

namespace board {

namespace {

constexpr engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
// How far the table waits to the side before it slides in, and how long it slides.
constexpr float kParkOffset = 20.0f;
constexpr float kSlideTime = 0.5f;

// A read error is turned into a failed parse result, so a missing file and a malformed one take
// the same fallback below.
std::shared_ptr<const LevelRecipes> LoadLevels() {
  const auto text = engine::Resources::LoadText("levels.json");
  auto parsed =
      text.ok() ? LevelRecipes::Parse(text.value(), "levels.json") : base::Result<LevelRecipes>(text.error());
  if (parsed.ok()) return std::make_shared<const LevelRecipes>(std::move(parsed).value());
  // A board must still be dealt: every center Add at Low, as the last rows of a recipe.
  engine::Log::Error("Board levels not loaded, every center deals Add Low: " + parsed.error().message);
  return std::make_shared<const LevelRecipes>(LevelRecipes::FromList({LevelSO{}}, "default").value());
}

}  // namespace

// Copies only the settings and scene references. The board, nodes, centers and other running state
// start empty, so a clone needs its own Init. The list is written by hand: a new setting must be
// added here or clones silently get its default.
MainService::MainService(const MainService& o)
    : Component(o),
      hexRadius(o.hexRadius),
      highlighTransform(o.highlighTransform),
      hintTarget(o.hintTarget),
      nodeLayerMask(o.nodeLayerMask),
      planeLayerMask(o.planeLayerMask),
      centerMask(o.centerMask),
      gameTable(o.gameTable),
      gamePlace(o.gamePlace),
      newGamePlace(o.newGamePlace),
      groundMat(o.groundMat),
      LongRope(o.LongRope),
      levels(o.levels),
      nodeParent(o.nodeParent),
      centerParent(o.centerParent),
      lineParent(o.lineParent),
      dragLine(o.dragLine),
      isTesting(o.isTesting),
      playerLevel(o.playerLevel),
      heightDiff(o.heightDiff),
      tutorialPanel(o.tutorialPanel),
      forcedLevel(o.forcedLevel),
      forcedGoldStreak(o.forcedGoldStreak) {}

// After a clone the copied references still name the source's objects; this points them at the
// cloned ones. The loops are split by type because a braced list in a range-for needs a single
// element type.
void MainService::RemapReferences(const engine::CloneMap& map) {
  for (auto* ref : {&highlighTransform, &gameTable, &gamePlace, &newGamePlace}) map.Remap(*ref);
  for (auto* ref : {&nodeParent, &centerParent, &lineParent}) map.Remap(*ref);
  map.Remap(hintTarget);
  map.Remap(dragLine);
  map.Remap(tutorialPanel);
}

// ---------------------------------------------------------------- lattice

engine::Vector3 MainService::HexToWorld(HexCoord c) {
  const Vec3 p = board::HexToWorld(c);
  return engine::Vector3{p.x, p.y, p.z} * nodeSpacing;
}

// Gives null for an index outside nodes_, which is also the answer for every index before the grid
// is built.
Node* MainService::NodeAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size()) return nullptr;
  return nodes_[static_cast<std::size_t>(index)].Get();
}

// On false the node is null, whether there is no board, the coordinate is not on the lattice, or
// its node object is missing.
bool MainService::TryGetNode(HexCoord c, Node*& node) const {
  node = nullptr;
  if (!board_) return false;
  if (const auto index = board_->GetLattice().FindNode(c)) node = NodeAt(*index);
  return node != nullptr;
}

std::vector<std::pair<HexCoord, Node*>> MainService::GetAllNodes() const {
  std::vector<std::pair<HexCoord, Node*>> all;
  for (const auto& node : nodes_)
    if (node) all.emplace_back(node->HexCoordinate, node.Get());
  return all;
}

// Works in two steps with two cameras: the board's camera projects a point one unit above the node
// to the screen, then the canvas camera maps that screen point into the rectangle. Without a board
// camera the default vector is returned.
engine::Vector2 MainService::GetNodePositionOnCanvas(HexCoord c, const engine::RectTransform& rect,
                                                     const engine::Camera* canvasCamera) const {
  engine::Vector2 local;
  if (!_camera) return local;
  const engine::Vector3 screen = _camera->WorldToScreenPoint(HexToWorld(c) + kUp);
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, canvasCamera,
                                                                   local);
  return local;
}

// Takes one pooled node per lattice index. A differing hexRadius only logs a warning; the lattice
// decides the size.
void MainService::GenerateHexGrid() {
  if (_nodePool) _nodePool->ReturnAll(nodes_);
  nodes_.clear();
  if (hexRadius != Lattice::kHexRadius)
    engine::Log::Warning("The board's lattice has radius " + std::to_string(Lattice::kHexRadius) + ", not " +
                         std::to_string(hexRadius));
  if (!_nodePool || !board_) return;
  const Lattice& lattice = board_->GetLattice();
  for (int i = 0; i < lattice.NodeCount(); ++i) {
    const HexCoord c = lattice.NodeCoord(i);
    Node* node = _nodePool->Get(HexToWorld(c), nodeParent.Get());
    // Stopping early leaves nodes_ short, and GenerateTriangleCenters then builds nothing because
    // it requires the full node count.
    if (!node) return;
    node->gameObject().SetName(lattice.NodeName(i));
    node->SetIndex(i);
    node->Initialize(c);
    // Appended in lattice order, so position i holds node i. NodeAt and the corner indices of the
    // centers depend on this.
    nodes_.emplace_back(node);
  }
}

// Needs a complete grid, since positions come from the corner nodes. It appends without clearing,
// so totalCenters_ must be empty on entry; Init sees to that through Teardown.
void MainService::GenerateTriangleCenters() {
  if (!_centerPool || !board_ || static_cast<int>(nodes_.size()) != Lattice::kNodeCount) return;
  const Lattice& lattice = board_->GetLattice();
  for (int c = 0; c < lattice.CenterCount(); ++c) {
    const Lattice::Center& shape = lattice.CenterAt(c);
    std::vector<Node*> corners;
    engine::Vector3 sum;
    for (const std::uint8_t n : shape.nodes) {
      corners.push_back(NodeAt(n));
      sum = sum + corners.back()->transform().position();
    }
    // The mean of three corners is the triangle's middle: corners at x 0, 2 and 1 put the center
    // at x 1.
    Center* center = _centerPool->Get(sum / 3.0f, centerParent.Get());
    if (!center) return;
    center->gameObject().SetName(shape.name);
    center->Bind(board_, c);
    center->Initialize(corners);
    totalCenters_.emplace_back(center);
  }
}

void MainService::CalculateAllAvailableMoves() {
  // A fresh board state lists every legal line of its rope length.
  if (board_ && LongRope && !board_->LongRope()) board_->SetLongRope();
}

// ---------------------------------------------------------------- life cycle

void MainService::Init(bool online) {
  // A repeated Init first gives pieces, nodes and centers back, otherwise the new centers would be
  // appended behind the old ones.
  if (board_) Teardown();
  _camera = engine::Camera::main();
  _isOnline = online;
  // The pool instances are read right after this call, so it has to come first.
  BoardPools::Ensure(world());
  _centerPool = CenterPool::Instance;
  _nodePool = NodePool::Instance;
  _ropePool = GameRopePool::Instance;
  // Built before the lines below use gameTable and the place objects.
  if (!gameTable) TableTemplate::Build(*this);
  const bool newStyle = SceneRootFlags::IsNewVisualEnabled();
  if (gamePlace) gamePlace->SetActive(!newStyle);
  if (newGamePlace) newGamePlace->SetActive(newStyle);
  if (groundMat) {
    groundMat->SetMainTextureScale({1.225f, 1.27f});
    groundMat->SetMainTextureOffset({-0.28f, -0.23f});
  }
  if (online && online::OnlineMainService::Instance)
    online::OnlineMainService::Instance->SetMainService(this);
  if (highlighTransform) {
    if (auto* marker = highlighTransform->GetComponent<engine::SpriteRenderer>())
      nodeHighlightPool = std::make_unique<shell::SimplePool<engine::SpriteRenderer>>(
          *marker, 6, gameTable ? &gameTable->transform() : nullptr);
  }
  // The board comes before the grid: both Generate methods read its lattice, and each center is
  // bound to it.
  board_ = std::make_shared<Board>(LongRope);
  GenerateHexGrid();
  GenerateTriangleCenters();
  CalculateAllAvailableMoves();
  // Parking follows the building, because nodes are placed by world coordinates around the origin.
  // Moving the parents afterwards takes their children along.
  if (gameTable) gameTable->transform().Translate({kParkOffset, 1.0f, 0.0f}, engine::Space::World);
  for (const auto& parent : {nodeParent, lineParent, centerParent}) {
    if (!parent) continue;
    engine::Vector3 p = parent->position();
    p.x = kParkOffset;
    parent->SetPosition(p);
  }
}

int MainService::LevelNumber() const {
  if (forcedLevel) return *forcedLevel;
  return match::LevelMgr::Current();
}

// A forced value wins over both sources. When the needed service does not exist the streak is 0.
int MainService::GoldStreak() const {
  if (forcedGoldStreak) return *forcedGoldStreak;
  // Online the highest streak of both players' cards counts, so both boards gild the same cells.
  if (_isOnline)
    return online::OnlineMainService::Instance ? online::OnlineMainService::Instance->GetMaxGoldStreak() : 0;
  return progression::GoldStreakMgr::Agent ? progression::GoldStreakMgr::Agent->GetStreak() : 0;
}

int MainService::OnlineLevel() const {
  if (forcedLevel) return *forcedLevel;
  return online::OnlineMainService::Instance ? online::OnlineMainService::Instance->GetLevel() : 0;
}

void MainService::BuildLevel() {
  additionalMoves = 0;
  // Online both peers use the shared level number of the match service (0 until it has one).
  playerLevel = _isOnline ? OnlineLevel() : LevelNumber() - 1;
  SetOperations();
}

// Loads the recipes on first use and keeps them for later levels. The deal is written to the board
// first, and the centers then read it from there.
void MainService::SetOperations() {
  if (!board_) return;
  if (!levels) levels = LoadLevels();
  // The board:: prefix is required: inside the class the plain name would find this method instead
  // of the rules function.
  board::SetOperations(*board_, *levels, {playerLevel, GoldStreak(), _isOnline}, {},
                       [](std::string_view line) { engine::Log::Info(line); });
  for (const auto& center : totalCenters_)
    if (center) center->ShowDeal();
  // Hiding follows the ShowDeal pass, which runs over hidden centers as well.
  for (int c : board_->Hidden())
    if (Center* center = totalCenters_[static_cast<std::size_t>(c)].Get()) center->MakeHidden();
}

// Deals the level, prepares the move data, slides the table in and only then sets whose turn it
// is. The component may be destroyed during any wait, so self is tested after each one before a
// member is touched.
engine::Routine MainService::ShowLevel(int playerIndex) {
  const engine::Ref<MainService> self(this);
  BuildLevel();
  // Data from the previous deal no longer fits; it is cleared after BuildLevel and refilled from
  // the new board.
  moveCalculator_->ClearPrecomputedData();
  if (board_) {
    const std::vector<match::rules::Move> all = GetAllPossibleMoves(User::Player);
    moveCalculator_->PrecomputeLineCenters(all, *board_);
  }
  // The move is relative: from the parked x of 20 it ends at 0 after half a second.
  if (gameTable) engine::DoMoveX(gameTable->transform(), -kParkOffset, kSlideTime).SetRelative();
  co_await engine::Wait(kSlideTime);
  if (!self) co_return;
  if (!_isOnline && tutorialPanel) tutorialPanel->TryStartTutorial(*this, LevelNumber());
  gameCompleted = false;
  currentUser = playerIndex != 0 ? User::AI : User::Player;
  // Index 0 is the player, who may draw from here on; with another index the AI begins and drawing
  // stays locked.
  allowToMakeRope = playerIndex == 0;
  // The turn is already set up here. Gilded centers are revealed one after another, so three of
  // them take 1.5 seconds.
  for (Center* center : Centers()) {
    if (center->CenterStrength() != CenterStrength::ExtraHigh) continue;
    center->RevealGolded();
    co_await engine::Wait(0.5f);
    if (!self) co_return;
  }
}

// Marks the game as finished at once, then slides everything 20 units aside. The table is switched
// off only when its slide ends, so it stays visible on the way out.
void MainService::HideTable() {
  gameCompleted = true;
  // The board is going: its tutorial goes with it.
  if (tutorialPanel) tutorialPanel->Stop();
  if (gameTable) {
    // The callback keeps its own reference, so it does not need this service to be alive when the
    // slide ends.
    const engine::Ref<engine::GameObject> table = gameTable;
    engine::DoMoveX(gameTable->transform(), kParkOffset, kSlideTime).SetRelative().OnComplete([table] {
      if (table) table->SetActive(false);
    });
  }
  for (const auto& parent : {nodeParent, lineParent, centerParent})
    if (parent) engine::DoMoveX(*parent, kParkOffset, kSlideTime).SetRelative();
}

void MainService::ReturnTable() {
  if (gameTable) {
    gameTable->SetActive(true);
    engine::DoMoveX(gameTable->transform(), 0.0f, kSlideTime).SetDelay(1.0f);
  }
  // HideTable slid the parents along with the table; they come back over it.
  for (const auto& parent : {nodeParent, lineParent, centerParent}) {
    if (!parent) continue;
    // The slide must be over before x is set, or its next step would overwrite the 0.
    engine::Tweens::Kill(parent.Get(), true);
    engine::Vector3 local = parent->localPosition();
    local.x = 0.0f;
    parent->SetLocalPosition(local);
  }
  gameCompleted = false;
}

void MainService::OnDestroy() {
  if (!quitting_) Teardown();
}

// Undoes Init and the play that followed. Pieces leave their centers before the centers go back to
// the pool, and the board goes last because Init takes a non-null board_ as the sign that
// something needs tearing down.
void MainService::Teardown() {
  if (tutorialPanel) tutorialPanel->Stop();
  if (hitRoutine.running()) StopRoutine(hitRoutine);
  for (const auto& center : totalCenters_) {
    if (!center || !center->thisChess) continue;
    Chess* piece = center->thisChess.Get();
    piece->transform().SetParent(nullptr);
    // Set after detaching, so the scale no longer depends on a parent and the piece enters its
    // pool at normal size.
    piece->transform().SetLocalScale(engine::Vector3::one());
    center->thisChess.Reset();
    if (ChessPool::Agent) ChessPool::Agent->ReturnChess(piece);
  }
  // Completed centers go back too: they carry no piece any more and the next board reuses them.
  if (_centerPool) {
    _centerPool->ReturnAll(totalCenters_);
  } else {
    totalCenters_.clear();
  }
  if (_nodePool) {
    _nodePool->ReturnAll(nodes_);
  } else {
    nodes_.clear();
  }
  if (_ropePool) _ropePool->ReturnAll();
  nodeHighlightPool.reset();
  for (const auto& owned : ownedObjects_)
    if (owned) engine::Destroy(owned.Get());
  ownedObjects_.clear();
  // These are indices into the centers just returned, so they must not survive into the next
  // board.
  centersToClick_.Clear();
  board_.reset();
}

// ---------------------------------------------------------------- reads

std::vector<Center*> MainService::Centers() const {
  // Lists only the centers the board still counts as open; TotalCenters also includes the
  // completed ones.
  std::vector<Center*> open;
  if (!board_) return open;
  for (int c : board_->Centers())
    if (Center* center = totalCenters_[static_cast<std::size_t>(c)].Get()) open.push_back(center);
  return open;
}

std::vector<Center*> MainService::TotalCenters() const {
  std::vector<Center*> all;
  for (const auto& center : totalCenters_)
    if (center) all.push_back(center.Get());
  return all;
}

std::vector<Center*> MainService::centersToClick() const {
  std::vector<Center*> list;
  for (int c : centersToClick_)
    if (Center* center = totalCenters_[static_cast<std::size_t>(c)].Get()) list.push_back(center);
  return list;
}

bool MainService::IsTutorialRunning() const { return tutorialPanel && tutorialPanel->IsRunning; }

engine::Vector3 MainService::Lift() const { return heightDiff * static_cast<float>(TotalMatches()) * kUp; }

// ---------------------------------------------------------------- turn results

std::vector<Center*> MainService::GetReadyCenters(const PieceSupply& supply, std::int64_t opponentStack) {
  // Only the number of pieces matters to the rules, so containers with 3 and 4 pieces count as 7
  // chips.
  int chips = 0;
  for (const auto& [container, pieces] : supply) chips += static_cast<int>(pieces.size());
  return GetReadyCenters(chips, opponentStack);
}

std::vector<Center*> MainService::GetReadyCenters(int chips, std::int64_t opponentStack) {
  std::vector<Center*> result;
  if (!board_) return result;
  // The pending set is read here and emptied right after, so a second call for the same line finds
  // nothing.
  const ReadyCenters ready = board::GetReadyCenters(*board_, centersToClick_, chips, opponentStack);
  // The mover takes every completed center it can fill; the ones it cannot stay
  // unfilled, so none is handed out twice.
  centersToClick_.Clear();
  for (int c : ready.centers)
    if (Center* center = totalCenters_[static_cast<std::size_t>(c)].Get()) result.push_back(center);
  return result;
}

std::vector<match::rules::Move> MainService::GetAllPossibleMoves(User user) const {
  std::vector<match::rules::Move> moves;
  if (!board_) return moves;
  // The stacks of a match manager on this object; a board on its own counts both
  // sides at the 1 a money stack never goes below.
  std::int64_t bot = 1;
  std::int64_t player = 1;
  if (const auto* mgr = GetComponent<match::GameMgr>()) {
    bot = mgr->lastOpponentScore;
    player = mgr->lastPlayerScore;
  }
  const bool forPlayer = user == User::Player;
  match::rules::MoveList listing;
  // The opponent's stack goes first and the mover's own second. With the player at 50 and the bot
  // at 20, the player's listing gets 20, 50 and the AI's gets 50, 20.
  match::rules::GetAllPossibleMoves(*board_, forPlayer ? bot : player, forPlayer ? player : bot, listing,
                                    [](std::string_view line) { engine::Log::Warning(line); });
  moves.assign(listing.begin(), listing.end());
  return moves;
}

// Replaces type and value but keeps the center's strength, then refreshes its display. An index
// outside the board is ignored.
void MainService::SetCenterDeal(int center, OperationType type, float value) {
  if (!board_ || center < 0 || center >= static_cast<int>(totalCenters_.size())) return;
  board_->SetOperation(center, type, value, board_->Strength(center));
  if (Center* c = totalCenters_[static_cast<std::size_t>(center)].Get()) c->ShowDeal();
}

void MainService::ShowHint() {
  // A move already stored is shown again without a new search. Otherwise one is chosen from the
  // player's legal moves, and if none is found no hint appears.
  if (!lastBestMove) {
    std::vector<match::rules::Move> moves = GetAllPossibleMoves(User::Player);
    lastBestMove = moveCalculator_->ChooseLegacyMoveForPlayer(moves, 1);
    if (!lastBestMove) return;
  }
  Node* start = NodeAt(lastBestMove->StartNode);
  Node* end = NodeAt(lastBestMove->EndNode);
  if (!hintTarget || !start || !end) return;
  hintTarget->SetPivots(start->transform().position(), end->transform().position());
  // Reached only when the line is really shown; a missing target or end node returns before it.
  hintActivated = true;
}

engine::Routine MainService::ShowHitRoutine() {
  if (SceneRootFlags::IsFakeOnline()) co_return;
  co_await engine::Wait(3.0f);
  ShowHint();
}

// Starts the three-second countdown afresh, so the hint appears only after that long without
// another call. It works only at playerLevel 0 and outside the tutorial.
void MainService::RestartIdleHint() {
  if (playerLevel != 0 || IsTutorialRunning()) return;
  // Stopping the old countdown keeps a single one running.
  if (hitRoutine.running()) StopRoutine(hitRoutine);
  if (isActiveAndEnabled()) hitRoutine = StartRoutine(ShowHitRoutine());
}

void MainService::ShuffleField() {
  if (!board_) return;
  std::random_device entropy;
  // The mask keeps 31 bits, so the seed is never negative as a signed 32-bit number: 0xffffffff
  // becomes 2147483647.
  Random random(static_cast<std::int32_t>(entropy() & 0x7fffffffu));
  // The rules call has already changed the board when the loop starts. The loop only brings the
  // new deals to the center objects, and inactive ones are passed over.
  for (const ShuffleDeal& d : board::ShuffleField(*board_, random)) {
    Center* center = totalCenters_[static_cast<std::size_t>(d.center)].Get();
    if (center && center->isActiveAndEnabled())
      center->StartRoutine(
          center->SetOperationOnShuffle(d.deal.OperationType, d.deal.Value, d.deal.Strength));
  }
}

// Locks normal touches and gives each open center a collider, so that the ray in EndHammerTurn has
// something to hit.
void MainService::HammerBooster() {
  hammerBoosterActive = true;
  TouchLocked = true;
  for (Center* center : Centers()) {
    auto& touch = center->gameObject().AddComponent<engine::SphereCollider>();
    touch.SetRadius(0.6f);
  }
}

// Returns false while waiting and true once, on the touch that ends the turn. A touch that misses
// every center ends it too.
bool MainService::EndHammerTurn() {
  if (!hammerBoosterActive || !engine::Input::Current().GetMouseButtonDown(0)) return false;
  // The hammer's own effect on a center is not built: its turn is the one touch,
  // after which the board takes lines again.
  if (_camera) {
    engine::RaycastHit hit;
    const engine::Ray ray = _camera->ScreenPointToRay(engine::Input::Current().mousePosition());
    if (engine::Physics::Raycast(ray, hit, 100.0f, centerMask))
      if (auto* center = hit.collider->GetComponentInParent<Center>())
        engine::Log::Info("Hammer on " + center->gameObject().name());
  }
  // Runs over all centers, not just the open ones, and removes every SphereCollider, so a center
  // cannot keep one of its own through a hammer turn.
  for (const auto& center : totalCenters_)
    if (center)
      for (auto* touch : center->GetComponents<engine::SphereCollider>()) engine::Destroy(touch);
  hammerBoosterActive = false;
  TouchLocked = false;
  return true;
}

void MainService::ResetCenters() {
  for (const auto& center : selectedCenters) {
    if (!center) continue;
    // A tween still running would move the center away again after the reset. Only local z is set,
    // to 0.5; x and y stay as they are.
    engine::Tweens::Kill(&center->transform());
    engine::Vector3 local = center->transform().localPosition();
    local.z = 0.5f;
    center->transform().SetLocalPosition(local);
  }
}

}  // namespace board
