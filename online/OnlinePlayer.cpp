#include "online/OnlinePlayer.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/RoutineWaits.h"
#include "online/OnlineMainService.h"

namespace online {

void OnlinePlayer::Init(std::int64_t initialStackValue) {
  match::BotPlayer::Init(initialStackValue);
  if (!MainService && OnlineMainService::Instance) MainService = OnlineMainService::Instance->mainService;
}

void OnlinePlayer::EnableServerBot() {
  _isServerBot = true;
  engine::Log::Info("[OnlinePlayer] Enabled server bot mode");
}

engine::Routine OnlinePlayer::MakeMove(Action CompleteMove, Action ReverseMoves) {
  if (UseBotLogic) {
    engine::Log::Info("[BotPlayer] Making move");
    co_await match::BotPlayer::MakeMove(std::move(CompleteMove), std::move(ReverseMoves));
    co_return;
  }
  co_await ReplayTurn(std::move(CompleteMove));
}

engine::Routine OnlinePlayer::ReplayTurn(Action CompleteMove) {
  const engine::Ref<OnlinePlayer> self(this);
  engine::Log::Info("[OnlinePlayer] Making move");
  if (!MainService) co_return;
  MainService->AIMove();
  // The opponent's line, or the bot taking the seat over, or nothing more to wait
  // for (a fault of the peer ends the match elsewhere).
  while (true) {
    // By reference: the wait's callable is a temporary of the routine.
    co_await engine::WaitUntil([&self] {
      const OnlineMainService* service = OnlineMainService::Instance;
      return !self || self->UseBotLogic || !service || service->Faulted() || service->HasRelayedLine();
    });
    if (!self || !MainService) co_return;
    if (UseBotLogic) {
      co_await engine::Wait(engine::Random::Range(1.0f, 2.0f));
      if (!self) co_return;
      co_await match::BotPlayer::MakeMove(std::move(CompleteMove), {});
      co_return;
    }
    OnlineMainService* service = OnlineMainService::Instance;
    if (!service || service->Faulted()) co_return;
    // A line that names no one of the match is dropped and the seat waits on.
    if (service->ReplayNextLine()) break;
  }
  std::vector<board::Center*> ready;
  co_await MainService->DrawnLine(PiecesLeft(), OpponentStackValue(), ready);
  if (!self) co_return;
  co_await PlacePieces(std::move(ready));
  if (!self) co_return;
  BringHandHome();
  if (CompleteMove) CompleteMove();
}

}  // namespace online
