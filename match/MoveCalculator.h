#pragma once

#include <memory>

#include "match/EngineRandomSource.h"
#include "match/RulesLogAdapter.h"
#include "match/rules/ScoreCalculator.h"

namespace match {

// One evaluator of the rules with its generator, for a component that lists or
// chooses lines (the board's hint, the bot seat). The evaluator keeps scratch
// state for one board, so a copied component gets a fresh one of its own.
class MoveCalculator {
 public:
  MoveCalculator() : state_(std::make_unique<State>()) {}
  MoveCalculator(const MoveCalculator&) : MoveCalculator() {}
  MoveCalculator& operator=(const MoveCalculator&) { return *this; }

  rules::ScoreCalculator& Get() { return state_->calculator; }
  const rules::ScoreCalculator& Get() const { return state_->calculator; }
  rules::ScoreCalculator* operator->() { return &state_->calculator; }

 private:
  struct State {
    EngineRandomSource random;
    rules::ScoreCalculator calculator{random, EngineRulesLog()};
  };
  std::unique_ptr<State> state_;
};

}  // namespace match
