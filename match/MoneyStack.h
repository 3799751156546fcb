#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/MoneyBill.h"

namespace match {

class MoneyMgr;

// One side's money on the table as a pile of notes. The denominations of the
// pile follow the rules' note table; a value change is animated and IsBusy
// holds while it runs:
//   idle -> growth (spread, new notes pop in 0.03 s apart, settle)  -> idle
//   idle -> squeeze (the same number of notes: a short pulse)       -> idle
//   idle -> removal (spare notes fly off 0.05 s apart)              -> idle
// A new change stops the running animation and starts from the notes as they are.
class MoneyStack : public engine::Component {
 public:
  static constexpr float kStepTime = 0.25f;
  static constexpr float kNewNoteWait = 0.03f;
  static constexpr float kRemovedNoteWait = 0.05f;

  std::int64_t Value = 0;
  bool IsBusy = false;
  bool IsPlayerStack = false;
  // The authored spacing between two notes; Init scales it by the scene's note size.
  float authoredYOffset = 0.1f;
  float baseYOffset = 0.1f;
  bool IsComplete = false;
  std::int64_t CompleteValue = 0;
  // Where the notes and their colours come from (the manager's Agent when unset).
  engine::Ref<MoneyMgr> owner;

  void Init(std::int64_t initialValue);
  // Never stores less than 1; an unchanged value does nothing.
  void Set(std::int64_t value);
  // No lower bound; a change of 0 still pulses the pile.
  void Add(std::int64_t value, bool onFinish = false);
  void Subtract(std::int64_t value);
  void SetComplete();
  // What the new-items bar fills to: the value at completion when the scene
  // root keeps later multipliers out of the bar.
  std::int64_t NewItemsFillerValue() const;
  float GetHeight() const { return baseYOffset * static_cast<float>(_stack.size()); }
  const std::vector<engine::Ref<MoneyBill>>& GetBills() const { return _stack; }
  // The denomination level of each note as the pile should be, bottom first.
  const std::vector<int>& BillLevels() const { return _billsValues; }
  // Copies of another pile's notes join this one (the take-over); its own value stays.
  void ExtartFrom(MoneyStack& other);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Changed();
  engine::Routine Grow();
  engine::Routine Squeeze();
  engine::Routine Remove();
  MoneyBill* TakeBill(float height);
  MoneyMgr* Owner() const;
  void PlaceNotes(float spacing);
  void UpdateBillsMarks();

  std::int64_t _prevValue = 0;
  std::vector<engine::Ref<MoneyBill>> _stack;
  std::vector<int> _billsValues;
  std::vector<engine::Ref<MoneyBill>> _newStackBuffer;
  // Every note this stack ever made; the free ones are inactive.
  std::vector<engine::Ref<MoneyBill>> _pool;
  engine::RoutineHandle _activeCoroutine;
};

}  // namespace match
