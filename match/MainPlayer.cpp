#include "match/MainPlayer.h"

namespace match {

void MainPlayer::Init(std::int64_t initialStackValue) {
  Player::Init(initialStackValue);
  if (GetStack()) GetStack()->IsPlayerStack = true;
}

engine::Routine MainPlayer::MakeMove(Action CompleteMove, Action OnBuildLine) {
  const engine::Ref<MainPlayer> self(this);
  if (MainService) {
    MainService->PlayerMove(UserType);
    // Captures stay trivial: the wait's callable is a temporary of the routine.
    co_await engine::WaitUntil([this] { return !MainService || !MainService->IsRunning(); });
    if (!self) co_return;
    if (OnBuildLine) OnBuildLine();
    if (MainService) co_await PlacePieces(MainService->GetReadyCenters(PiecesLeft(), OpponentStackValue()));
  }
  if (self && CompleteMove) CompleteMove();
}

}  // namespace match
