/*
 * Keeps a mark in the saved preferences while a match runs and charges the match as a quit if the
 * mark is still there at start-up. The level key's presence is the mark; the life flag only
 * adjusts the price. Begin and MarkLifeTaken save at once, so the mark outlives a sudden end,
 * while Clear leaves saving to its caller.
 */
#include "match/UnfinishedMatch.h"

#include <string>

#include "economy/lives/LivesMgr.h"
#include "engine/core/Log.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "shell/saved/Stores.h"

namespace match {
namespace {

constexpr const char* Tag = "Match";

void SaveNow(const char* what) {
  if (const auto saved = shell::Prefs().Save(); !saved)
    engine::Log::Warning(std::string(what) + " not saved: " + saved.error().message, Tag);
}

}  // namespace

void UnfinishedMatch::Begin(int level) {
  // Saved values: the store takes every write; SaveNow reports a failed save.
  shell::Prefs().SetInt(LevelPref, level).IgnoreError();
  // A 1 left over from an earlier match would spare this one its life.
  shell::Prefs().SetInt(LifeTakenPref, 0).IgnoreError();
  SaveNow("the match under way");
  engine::Log::Info("match under way at level " + std::to_string(level), Tag);
}

void UnfinishedMatch::MarkLifeTaken() {
  if (!IsUnderWay()) return;
  shell::Prefs().SetInt(LifeTakenPref, 1).IgnoreError();
  SaveNow("the life the match took");
}

void UnfinishedMatch::Clear() {
  shell::Prefs().DeleteKey(LevelPref);
  shell::Prefs().DeleteKey(LifeTakenPref);
}

// Tests for the key, not its value, so level 0 counts too.
bool UnfinishedMatch::IsUnderWay() { return shell::Prefs().HasKey(LevelPref); }

void UnfinishedMatch::SettleAsQuit(bool lifeTaken) {
  if (!lifeTaken && economy::LivesMgr::Agent) economy::LivesMgr::Agent->LoseLife();
  if (progression::BoosterStreakMgr::Agent) progression::BoosterStreakMgr::Agent->RegisterLose();
  if (progression::GoldStreakMgr::Agent) progression::GoldStreakMgr::Agent->RegisterLose();
}

void UnfinishedMatch::SettleAtStart() {
  if (!IsUnderWay()) return;
  const int level = shell::Prefs().GetInt(LevelPref, 0);
  const bool lifeTaken = shell::Prefs().GetInt(LifeTakenPref, 0) != 0;
  // Opened before the first change, so that the penalties and the mark's removal are committed
  // together; both values above are read before Clear deletes them.
  engine::PrefsStore::Batch batch(shell::Prefs());
  SettleAsQuit(lifeTaken);
  Clear();
  if (const auto saved = batch.Commit(); !saved)
    engine::Log::Warning("the unfinished match's settling not saved: " + saved.error().message, Tag);
  engine::Log::Info("the match left unfinished at level " + std::to_string(level) + " is settled as a quit",
                    Tag);
}

}  // namespace match
