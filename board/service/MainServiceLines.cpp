// MainService: drawing lines, the turn flags and the animated lines of the bot
// and of the online peer.
#include <algorithm>

#include "board/service/GameEvents.h"
#include "board/service/MainService.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "shell/sound/SoundsMgr.h"

namespace board {

namespace {

void PlayLineSound(bool start) {
  if (!shell::SoundsMgr::Agent) return;
  if (start) {
    shell::SoundsMgr::Agent->StartLineSound();
  } else {
    shell::SoundsMgr::Agent->EndLineSound();
  }
}

// Takes a waiting line out of the queue however its routine ends.
struct LineTicket {
  engine::Ref<MainService> board;
  std::deque<int>* queue;
  int ticket;
  // The board is checked first because queue points into it. After a normal wait the ticket has
  // already been popped and nothing is found; a routine that ends while waiting must remove its
  // own, or the lines behind it would never reach the front.
  ~LineTicket() {
    if (!board) return;
    const auto found = std::find(queue->begin(), queue->end(), ticket);
    if (found != queue->end()) queue->erase(found);
  }
};

}  // namespace

bool MainService::CanPlaceLine(const Node* a, const Node* b) const {
  return board_ && a && b && board_->CanPlaceLine(a->Index(), b->Index());
}

std::vector<Node*> MainService::GetPathBetweenNodes(const Node* start, const Node* end) const {
  std::vector<Node*> path;
  if (!board_ || !start || !end) return path;
  for (int n : board_->GetLattice().GetPathBetweenNodes(start->Index(), end->Index()))
    path.push_back(NodeAt(n));
  return path;
}

std::vector<MainService::NodePair> MainService::allAvailableMoves() const {
  std::vector<NodePair> moves;
  if (!board_) return moves;
  const Lattice& lattice = board_->GetLattice();
  for (int line : board_->AvailableLines())
    moves.emplace_back(NodeAt(lattice.LineAt(line).first), NodeAt(lattice.LineAt(line).second));
  return moves;
}

void MainService::SetLongRope() {
  // LongRope widens what touch accepts and marks, the board's own setting what it lets be drawn;
  // the two have to agree.
  LongRope = true;
  if (board_) board_->SetLongRope();
}

void MainService::CreateLineInternal(Node* node1, Node* node2) {
  // Cleared even when the line is then refused, so the list holds the completions of the latest
  // attempt only.
  centersToClick_.Clear();
  _isRunning = true;
  if (!node1 || !node2 || !CanPlaceLine(node1, node2)) {
    // A refused line leaves _isRunning true, so DrawnLine goes on waiting, and reopens touch for
    // another try.
    allowToMakeRope = true;
    return;
  }
  const std::string key = GetLineKey(node1->HexCoordinate, node2->HexCoordinate);
  // Read before the board counts the new line, so the height follows from the lines already there:
  // with a step of 0.02 the first rope lies at 0.00, the third at 0.04.
  const engine::Vector3 lift = Lift();
  const std::optional<CenterSet> completed = board_->CreateLine(node1->Index(), node2->Index());
  OnLineBuiltOnline.Raise(node1, node2);
  const engine::Vector3 p1 = node1->transform().position();
  const engine::Vector3 p2 = node2->transform().position();
  if (_ropePool) {
    if (GameRope* rope = _ropePool->Get((p1 + p2) * 0.5f, lineParent.Get())) {
      rope->gameObject().SetName("Line_" + key);
      rope->Initialize(p1 + lift, p2 + lift, currentUser);
    }
  }
  for (int c : completed.value_or(CenterSet{})) {
    Center* center = totalCenters_[static_cast<std::size_t>(c)].Get();
    if (!center) continue;
    center->gameObject().SetActive(true);
    center->SetState(CenterState::WaitingForClick, false);
    centersToClick_.PushBack(c);
  }
  GameEvents::OnCompleteLine.Raise(currentUser, currentUser == User::Player ? 0.0f : 2.0f);
  engine::Log::Info("is running on complete : True");
  // Last, since DrawnLine reads centersToClick_ once it sees this flag drop.
  _isRunning = false;
}

void MainService::PlayerMove(User user) {
  engine::Log::Info(gameObject().name());
  // A hammer still armed when the turn opens gives up its touch lock. With no hammer active, a
  // lock set for another reason is left alone.
  if (hammerBoosterActive) {
    hammerBoosterActive = false;
    TouchLocked = false;
  }
  currentUser = user;
  allowToMakeRope = true;
  RestartIdleHint();
  _isRunning = true;
  engine::Log::Info("is running : True");
}

void MainService::AIMove() {
  engine::Log::Info("current user : AI");
  if (hammerBoosterActive) {
    hammerBoosterActive = false;
    TouchLocked = false;
  }
  allowToMakeRope = false;
  _isRunning = true;
  currentUser = User::AI;
}

engine::Routine MainService::DrawnLine(int chips, std::int64_t opponentStack, std::vector<Center*>& ready) {
  const engine::Ref<MainService> self(this);
  ready.clear();
  // The turn must be open beforehand; with _isRunning false this passes at once. self is asked
  // first on each poll, so a destroyed board ends the wait and leaves ready empty.
  co_await engine::WaitUntil([&self] { return !self || !self->IsRunning(); });
  if (self) ready = GetReadyCenters(chips, opponentStack);
}

engine::Routine MainService::ActivateRope(engine::Ref<GameRope> rope) {
  co_await engine::EndOfFrame();
  if (rope) rope->gameObject().SetActive(true);
}

engine::Routine MainService::AnimateLine(Node* node1, Node* node2) {
  const engine::Ref<MainService> self(this);
  // References instead of bare pointers, because a node may be gone by the time a wait ends.
  const engine::Ref<Node> from(node1);
  const engine::Ref<Node> to(node2);
  if (gameCompleted) co_return;
  const int ticket = nextLineTicket_++;
  lineQueue_.push_back(ticket);
  const LineTicket waiting{self, &lineQueue_, ticket};
  // A line that arrives while a rope is in use waits for it, in arrival order.
  while (self->currentlyUsingRope || self->lineQueue_.front() != ticket) {
    co_await engine::NextFrame();
    if (!self) co_return;
  }
  // Nothing suspends between this and claiming a rope below, so two waiting lines cannot both see
  // it free.
  lineQueue_.pop_front();
  if (gameCompleted || !from || !to || !_ropePool) co_return;
  const engine::Vector3 lift = Lift();
  GameRope* rope = _ropePool->Get(from->transform().position(), lineParent.Get());
  if (rope) {
    currentlyUsingRope = rope;
    rope->SetColor(true);
    if (rope->FirstPivot()) rope->FirstPivot()->SetPosition(from->transform().position() + lift);
    if (rope->SecondPivot()) rope->SecondPivot()->SetPosition(from->transform().position() + lift);
    StartRoutine(ActivateRope(rope));
  }
  PlayLineSound(true);
  if (rope) rope->TweenPivot(to->transform().position() + lift, 1.0f);
  // A hair longer than the 1.0 s pivot tween, so the rope has arrived before the line is made.
  co_await engine::Wait(1.01f);
  if (!self) co_return;
  PlayLineSound(false);
  currentlyUsingRope.Reset();
  CreateLineInternal(from.Get(), to.Get());
}

}  // namespace board
