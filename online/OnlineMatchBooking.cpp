#include "online/OnlineMatchBooking.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "match/ScoreMgr.h"
#include "online/RatingMgr.h"
#include "shell/saved/PlayerPrefsX.h"
#include "shell/saved/Stores.h"

namespace online {
namespace {

int Saved(const char* key) { return shell::Prefs().GetInt(key, 0); }
void Write(const char* key, int value) { shell::Prefs().SetInt(key, value).IgnoreError(); }

void Commit(engine::PrefsStore::Batch& batch, const std::string& what) {
  if (const auto saved = batch.Commit(); !saved)
    engine::Log::Warning(what + " not saved: " + saved.error().message, "Online");
}

}  // namespace

int OnlineMatchBooking::BeginMatch(std::int64_t stake) {
  engine::PrefsStore::Batch batch(shell::Prefs());
  const int id = Saved(MatchIdKey) + 1;
  if (match::ScoreMgr::Agent) match::ScoreMgr::Agent->UseCash(stake);
  shell::PlayerPrefsX::SetLong(StakeKey, stake);
  Write(MatchIdKey, id);
  Commit(batch, "the start of online match " + std::to_string(id));
  _lastBooked.reset();
  return id;
}

bool OnlineMatchBooking::IsUnderWay() { return Saved(MatchIdKey) > Saved(BookedIdKey); }

bool OnlineMatchBooking::HasMatch() {
  return IsUnderWay() || (_lastBooked && _lastBooked->matchId == CurrentMatchId());
}

int OnlineMatchBooking::CurrentMatchId() { return Saved(MatchIdKey); }

std::int64_t OnlineMatchBooking::MatchStake() { return shell::PlayerPrefsX::GetLong(StakeKey, 0); }

OnlineMatchBooking::Booked OnlineMatchBooking::BookWin(std::int64_t winScore) { return Book(true, winScore); }

OnlineMatchBooking::Booked OnlineMatchBooking::BookLoss(std::int64_t returned) {
  return Book(false, returned);
}

OnlineMatchBooking::Booked OnlineMatchBooking::Book(bool won, std::int64_t amount) {
  if (!IsUnderWay()) {
    // Booked already (a screen shown again): only what was booked, and a chip it lacks.
    if (_lastBooked && _lastBooked->matchId == CurrentMatchId()) {
      const std::int64_t booked = won ? _lastBooked->payout.winScore : _lastBooked->payout.usedCashReturn;
      if (won == _lastBooked->won && amount > booked) BookChip(amount - booked);
      return *_lastBooked;
    }
    // A result screen with no match behind it (opened on its own): the rating
    // changes as the screen's own rule says, and no money moves.
    Booked alone;
    alone.won = won;
    alone.rating = won ? RatingMgr::ApplyWinWithTransition(RatingMgr::GetOpponentElo(),
                                                           RatingMgr::GetOpponentTotalPoints())
                       : RatingMgr::ApplyLossWithTransition(RatingMgr::GetOpponentElo());
    return alone;
  }
  Booked booked;
  booked.matchId = CurrentMatchId();
  booked.won = won;
  const std::int64_t stake = MatchStake();
  booked.payout = PayoutFor(won, stake, won ? amount - 2 * stake : amount);
  engine::PrefsStore::Batch batch(shell::Prefs());
  if (match::ScoreMgr* score = match::ScoreMgr::Agent) {
    if (won)
      score->WinBet(booked.payout.usedCashReturn, booked.payout.netWorthGain);
    else
      score->LoseBet(booked.payout.usedCashReturn);
  }
  booked.rating = won ? RatingMgr::ApplyWinWithTransition(RatingMgr::GetOpponentElo(),
                                                          RatingMgr::GetOpponentTotalPoints())
                      : RatingMgr::ApplyLossWithTransition(RatingMgr::GetOpponentElo());
  RatingMgr::ClearPendingLoss();
  Write(BookedIdKey, booked.matchId);
  Commit(batch, "the result of online match " + std::to_string(booked.matchId));
  engine::Log::Info("online match " + std::to_string(booked.matchId) + (won ? " won: " : " lost: ") +
                        std::to_string(booked.payout.FreeCashChange(stake)) + "$ over the match",
                    "Online");
  _lastBooked = booked;
  return booked;
}

bool OnlineMatchBooking::BookChip(std::int64_t amount) {
  const int id = CurrentMatchId();
  if (IsUnderWay() || !_lastBooked || _lastBooked->matchId != id) return false;
  if (Saved(ChipBookedIdKey) == id || amount <= 0) return true;
  OnlinePayout& payout = _lastBooked->payout;
  const std::int64_t stake = MatchStake();
  engine::PrefsStore::Batch batch(shell::Prefs());
  if (_lastBooked->won) {
    payout = PayoutFor(true, stake, payout.winScore - 2 * stake + amount);
    if (match::ScoreMgr::Agent) match::ScoreMgr::Agent->BookScore(amount);
  } else {
    const OnlinePayout more = PayoutFor(false, stake, payout.usedCashReturn + amount);
    if (match::ScoreMgr::Agent) match::ScoreMgr::Agent->LoseBet(more.usedCashReturn - payout.usedCashReturn);
    payout = more;
  }
  Write(ChipBookedIdKey, id);
  Commit(batch, "the bonus chip of online match " + std::to_string(id));
  if (match::ScoreMgr::Agent) match::ScoreMgr::Agent->CheckMoneyAchievements();
  engine::Log::Info(
      "online match " + std::to_string(id) + ": the chip's " + std::to_string(amount) + "$ booked", "Online");
  return true;
}

void OnlineMatchBooking::SettleAtStart() {
  engine::PrefsStore::Batch batch(shell::Prefs());
  RatingMgr::CheckPendingLossOnStartup();
  if (IsUnderWay()) {
    engine::Log::Info("online match " + std::to_string(CurrentMatchId()) + " was left unfinished: lost",
                      "Online");
    Write(BookedIdKey, CurrentMatchId());
  }
  Commit(batch, "the settling of an unfinished online match");
}

}  // namespace online
