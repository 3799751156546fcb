/*
 * Builds the triangle centers of the board, deals operations to them at level start and finds
 * which of them a new line completes. Bus events drive it in order: set-up generates the centers
 * and registers this provider, a level start refills the active list and deals, and each created
 * line is applied to the manager's own board. The active list shrinks as centers are completed or
 * clicked, and a line that leaves it empty raises OnAllCentersProcessed.
 */
#include "board/managers/TriangleCenterManager.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "board/rules/Random.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace board::GamePlay::Managers {

void TriangleCenterManager::Awake() { eventBus = GameEventBus::Instance(); }

void TriangleCenterManager::OnEnable() {
  if (!eventBus) return;
  GameBusEvents& events = eventBus->Events();
  events.OnGameInitialized.Subscribe([this] { Initialize(); }, this);
  events.OnLevelStarted.Subscribe([this](int level) { OnLevelStarted(level); }, this);
  events.OnLineCreated.Subscribe([this](Node* a, Node* b) { OnLineCreated(a, b); }, this);
}

void TriangleCenterManager::OnDisable() {
  if (eventBus) eventBus->Events().UnsubscribeOwner(this);
}

void TriangleCenterManager::Initialize() {
  if (eventBus) gridProvider = eventBus->GetGridProvider();
  GenerateCenters();
  // Registered after the centers exist, so users of the provider do not meet an empty list from a
  // half-done set-up.
  if (eventBus) eventBus->RegisterCenterProvider(this);
  engine::Log::Info("TriangleCenterManager initialized with " + std::to_string(allCenters.size()) +
                    " centers");
}

void TriangleCenterManager::GenerateCenters() {
  allCenters.clear();
  board_ = std::make_shared<Board>();
  if (!gridProvider || !centerPrefab) return;
  const Lattice& lattice = board_->GetLattice();
  for (int c = 0; c < lattice.CenterCount(); ++c) {
    std::vector<Node*> corners;
    engine::Vector3 sum;
    for (std::uint8_t n : lattice.CenterAt(c).nodes) {
      Node* node = nullptr;
      if (!gridProvider->TryGetNode(lattice.NodeCoord(n), node)) return;
      corners.push_back(node);
      sum = sum + node->transform().position();
    }
    // The center stands at the mean of its three corners: x values of 0, 2 and 1 give 1.
    engine::GameObject& copy = world().Instantiate(centerPrefab->gameObject(), sum / 3.0f,
                                                   engine::Quaternion::identity(), centerParent.Get());
    Center& center = *copy.GetComponent<Center>();
    center.gameObject().SetActive(true);
    center.gameObject().SetName(lattice.CenterAt(c).name);
    center.Bind(board_, c);
    center.Initialize(corners);
    // Each pass appends one center or leaves the function, so a position in allCenters equals the
    // lattice's center number. OnLineCreated relies on this when it uses the board's numbers as
    // indexes.
    allCenters.emplace_back(&center);
  }
}

void TriangleCenterManager::OnLevelStarted(int levelIndex) {
  // A copy of the references, so later erasing from activeCenters leaves allCenters whole.
  activeCenters = allCenters;
  // Levels count from 1 but recipes from 0: level 3 becomes 2, while level 1 and anything below it
  // become 0.
  SetOperations(std::max(levelIndex - 1, 0));
  for (const auto& center : allCenters)
    if (center) center->ShowDeal();  // the gold look shows at once
}

// Both generators are seeded from the level, so the shuffle comes out the same each time a level
// is dealt. The recipe's groups take centers in shuffled order, and what is left over gets the
// default deal.
void TriangleCenterManager::SetOperations(int playerLevel) {
  if (!levels || levels->Count() == 0 || allCenters.empty()) return;
  Random order(playerLevel);
  Random values(playerLevel * 2);
  // A third generator is made in the board service's recipe; here nothing draws from it.
  const Random unused(playerLevel * 3);
  std::vector<std::int32_t> keys;
  for (std::size_t i = 0; i < allCenters.size(); ++i) keys.push_back(order.Next());
  std::vector<std::size_t> sorted(allCenters.size());
  std::iota(sorted.begin(), sorted.end(), std::size_t{0});
  // Sorting indexes by random keys is the shuffle: keys 7, 2, 5 give the order 1, 2, 0. Being
  // stable, it keeps equal keys in index order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  // Levels past the last recipe reuse it: with 10 recipes, index 14 reads recipe 9.
  const LevelSO& recipe = levels->At(std::min(playerLevel, levels->Count() - 1));
  std::size_t i = 0;
  for (const LevelCenterStrengths& group : recipe.CenterStrengths) {
    // j restarts with each group while i runs on through the shuffled centers. A group with Count
    // 3 deals Multiply, Add, Multiply, and the next group begins with Multiply again. The bound on
    // i cuts off groups that ask for more centers than there are.
    for (int j = 0; j < group.Count && i < sorted.size(); ++j, ++i) {
      Center* center = allCenters[sorted[i]].Get();
      if (center)
        center->SetOperation(j % 2 == 0 ? OperationType::Multiply : OperationType::Add, values,
                             group.CenterStrength);
    }
  }
  for (; i < sorted.size(); ++i)
    if (Center* center = allCenters[sorted[i]].Get())
      center->SetOperation(OperationType::Add, values, CenterStrength::Low);
}

void TriangleCenterManager::OnLineCreated(Node* node1, Node* node2) {
  if (!board_ || !node1 || !node2) return;
  const Lattice& lattice = board_->GetLattice();
  const auto a = lattice.FindNode(node1->HexCoordinate);
  const auto b = lattice.FindNode(node2->HexCoordinate);
  const auto line = a && b ? lattice.FindLine(*a, *b) : std::nullopt;
  // A line that is no longer open is dropped here, so its centers are not reported twice.
  if (!line || !board_->AvailableLines().Contains(*line)) return;
  for (int c : board_->ApplyLine(*line)) {
    Center* center = allCenters[static_cast<std::size_t>(c)].Get();
    const auto active =
        std::find_if(activeCenters.begin(), activeCenters.end(),
                     [center](const engine::Ref<Center>& ref) { return ref.Get() == center; });
    // A center marked as clicked has already left the active list and is passed over.
    if (!center || active == activeCenters.end()) continue;
    center->gameObject().SetActive(true);
    center->SetState(CenterState::WaitingForClick, false);
    // Erased before the event goes out, so a handler that asks for the active centers no longer
    // gets this one. The iterator is dead afterwards, which is why each pass searches anew.
    activeCenters.erase(active);
    if (eventBus) eventBus->Events().OnCenterActivated.Raise(center);
  }
  // Tested after the loop, so this event follows the OnCenterActivated of every center the line
  // completed.
  if (activeCenters.empty() && eventBus) eventBus->Events().OnAllCentersProcessed.Raise();
}

std::vector<Center*> TriangleCenterManager::GetActiveCenters() const {
  std::vector<Center*> list;
  for (const auto& c : activeCenters)
    if (c) list.push_back(c.Get());
  return list;
}

std::vector<Center*> TriangleCenterManager::GetAllCenters() const {
  std::vector<Center*> list;
  for (const auto& c : allCenters)
    if (c) list.push_back(c.Get());
  return list;
}

// Only takes the center off the active list: its state stays as it is and no event is raised.
void TriangleCenterManager::MarkCenterAsClicked(Center& center) {
  std::erase_if(activeCenters, [&center](const engine::Ref<Center>& ref) { return ref.Get() == &center; });
}

void TriangleCenterManager::MarkCenterAsActivated(Center& center) {
  center.SetState(CenterState::Activated, false);
}

}  // namespace board::GamePlay::Managers
