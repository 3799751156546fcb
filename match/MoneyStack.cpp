#include "match/MoneyStack.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "match/MoneyMgr.h"
#include "match/rules/MoneyBills.h"
#include "match/rules/MoneyMath.h"
#include "shell/GameSystem.h"
#include "shell/sound/Haptic.h"

namespace match {
namespace {

std::int64_t Amount(int level) { return rules::kBills[static_cast<std::size_t>(level)]; }

}  // namespace

void MoneyStack::Init(std::int64_t initialValue) {
  IsComplete = false;
  const float coof = shell::GameSystem::Agent ? shell::GameSystem::Agent->BillSizeCoof : 1.0f;
  baseYOffset = authoredYOffset * coof;
  if (_activeCoroutine.running()) StopRoutine(_activeCoroutine);
  for (const auto& bill : _pool) {
    if (!bill) continue;
    engine::Tweens::Kill(&bill->transform());
    bill->gameObject().SetActive(false);
  }
  _stack.clear();
  Value = _prevValue = initialValue;
  IsBusy = false;
  rules::CalcBillsValues(Value, _billsValues);
  for (std::size_t i = 0; i < _billsValues.size(); ++i) {
    MoneyBill* bill = TakeBill(baseYOffset * static_cast<float>(i));
    if (!bill) break;
    bill->Init(Amount(_billsValues[i]), _billsValues[i]);
    _stack.emplace_back(bill);
  }
  UpdateBillsMarks();
}

void MoneyStack::Set(std::int64_t value) {
  if (value == Value) return;
  _prevValue = Value;
  Value = rules::StackSetValue(value);
  Changed();
}

void MoneyStack::Add(std::int64_t value, bool /*onFinish*/) {
  _prevValue = Value;
  Value = rules::SaturatingAdd(Value, value);
  Changed();
}

void MoneyStack::Subtract(std::int64_t value) {
  _prevValue = Value;
  Value = rules::SaturatingSub(Value, value);
  Changed();
}

void MoneyStack::SetComplete() {
  IsComplete = true;
  CompleteValue = Value;
}

std::int64_t MoneyStack::NewItemsFillerValue() const {
  const bool frozen = shell::GameSystem::Agent && shell::GameSystem::Agent->IsDisableMultiplierForNewItems;
  return frozen && IsComplete ? CompleteValue : Value;
}

void MoneyStack::Changed() {
  rules::CalcBillsValues(Value, _billsValues);
  if (_activeCoroutine.running()) StopRoutine(_activeCoroutine);
  IsBusy = false;
  if (!isActiveAndEnabled()) {
    // A pile off the table takes its new notes at once.
    Init(Value);
    return;
  }
  if (Value > _prevValue)
    _activeCoroutine = StartRoutine(Grow());
  else if (_billsValues.size() == _stack.size())
    _activeCoroutine = StartRoutine(Squeeze());
  else
    _activeCoroutine = StartRoutine(Remove());
}

MoneyBill* MoneyStack::TakeBill(float height) {
  MoneyBill* bill = nullptr;
  for (const auto& candidate : _pool)
    if (candidate && !candidate->gameObject().activeSelf()) {
      bill = candidate.Get();
      break;
    }
  if (!bill) {
    MoneyMgr* mgr = Owner();
    if (!mgr) return nullptr;
    bill = &mgr->MakeBill(transform());
    bill->owner = mgr;
    _pool.emplace_back(bill);
  }
  bill->transform().SetParent(&transform(), false);
  bill->transform().SetLocalPosition({0.0f, height, 0.0f});
  bill->gameObject().SetActive(true);
  return bill;
}

MoneyMgr* MoneyStack::Owner() const { return owner ? owner.Get() : MoneyMgr::Agent; }

void MoneyStack::PlaceNotes(float spacing) {
  for (std::size_t i = 0; i < _stack.size(); ++i)
    if (_stack[i]) _stack[i]->transform().SetLocalPosition({0.0f, spacing * static_cast<float>(i), 0.0f});
}

void MoneyStack::UpdateBillsMarks() {
  const std::size_t n = _stack.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!_stack[i]) continue;
    if (i + 2 >= n)
      _stack[i]->ShowValue();
    else
      _stack[i]->HideValue();
  }
}

engine::Routine MoneyStack::Grow() {
  IsBusy = true;
  shell::Haptic::Light();
  const float target = 1.25f * baseYOffset;
  for (float t = 0.0f; t < 1.0f;) {
    t += engine::Time::deltaTime() / kStepTime;
    PlaceNotes(baseYOffset + std::clamp(t, 0.0f, 1.0f) * (target - baseYOffset));
    if (t < 1.0f) co_await engine::NextFrame{};
  }
  for (std::size_t i = 0; i < _billsValues.size(); ++i) {
    const int level = _billsValues[i];
    if (i < _stack.size() && _stack[i]) {
      _stack[i]->SetValue(Amount(level), level);
      continue;
    }
    MoneyBill* bill = TakeBill(target * static_cast<float>(i));
    if (!bill) break;
    bill->Init(Amount(level), level);
    _stack.emplace_back(bill);
    bill->AnimateSpawn();
    shell::Haptic::Light();
    co_await engine::Wait(kNewNoteWait);
  }
  UpdateBillsMarks();
  for (float t = 0.0f; t < 1.0f;) {
    t += engine::Time::deltaTime() / kStepTime;
    PlaceNotes(target + std::clamp(t, 0.0f, 1.0f) * (baseYOffset - target));
    if (t < 1.0f) co_await engine::NextFrame{};
  }
  PlaceNotes(baseYOffset);
  shell::Haptic::Light();
  IsBusy = false;
}

engine::Routine MoneyStack::Squeeze() {
  IsBusy = true;
  shell::Haptic::Light();
  const float low = 0.75f * baseYOffset;
  for (int half = 0; half < 2; ++half) {
    const float from = half == 0 ? baseYOffset : low;
    const float to = half == 0 ? low : baseYOffset;
    for (float t = 0.0f; t < 1.0f;) {
      t += engine::Time::deltaTime() / kStepTime;
      PlaceNotes(from + std::clamp(t, 0.0f, 1.0f) * (to - from));
      co_await engine::NextFrame{};
    }
  }
  PlaceNotes(baseYOffset);
  IsBusy = false;
  shell::Haptic::Light();
}

engine::Routine MoneyStack::Remove() {
  IsBusy = true;
  _newStackBuffer.clear();
  for (std::size_t i = 0; i < _billsValues.size(); ++i) {
    const int level = _billsValues[i];
    if (i < _stack.size() && _stack[i]) {
      _stack[i]->SetValue(Amount(level), level);
    } else {
      MoneyBill* bill = TakeBill(baseYOffset * static_cast<float>(i));
      if (!bill) break;
      bill->Init(Amount(level), level);
      _stack.emplace_back(bill);
    }
    _newStackBuffer.push_back(_stack[i]);
  }
  std::swap(_stack, _newStackBuffer);
  UpdateBillsMarks();
  std::vector<engine::Ref<MoneyBill>> leaving(
      _newStackBuffer.begin() + static_cast<std::ptrdiff_t>(_stack.size()), _newStackBuffer.end());
  for (const auto& bill : leaving)
    if (bill) bill->ShowValue();
  for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
    if (!*it) continue;
    (*it)->transform().SetParent(transform().parent(), true);
    (*it)->AnimateRemove(IsPlayerStack);
    shell::Haptic::Light();
    co_await engine::Wait(kRemovedNoteWait);
  }
  IsBusy = false;
}

void MoneyStack::ExtartFrom(MoneyStack& other) {
  for (const auto& note : other._stack) {
    if (!note) continue;
    MoneyBill* bill = TakeBill(0.0f);
    if (!bill) break;
    bill->transform().SetPosition(note->transform().position());
    bill->Init(note->Value, rules::GetValueToLevel(note->Value));
    note->gameObject().SetActive(false);
    _stack.emplace_back(bill);
  }
  UpdateBillsMarks();
}

void MoneyStack::RemapReferences(const engine::CloneMap& map) {
  for (auto& bill : _stack) map.Remap(bill);
  for (auto& bill : _pool) map.Remap(bill);
  map.Remap(owner);
}

}  // namespace match
