#include "progression/newitems/NewItemsFillerBarMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "match/MoneyStack.h"
#include "progression/newitems/NewItemFillerContent.h"
#include "progression/newitems/NewItemsFillerBarTutorial.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

constexpr float ColumnX = -540.0f;
constexpr float BottomY = -400.0f;
constexpr float PartSpacing = 190.0f;

}  // namespace

NewItemsFillerBarMgr& NewItemsFillerBarMgr::Build(engine::World& world, engine::Transform& canvas) {
  // The whole canvas, with no picture of its own: the pointer passes
  // everywhere but the parts and the open tutorial.
  engine::GameObject& root = shell::SceneKit::Panel(world, "NewItemsFillerBar", canvas);
  auto& bar = root.AddComponent<NewItemsFillerBarMgr>();
  bar.thresholds.assign(DefaultThresholds.begin(), DefaultThresholds.end());
  for (std::size_t i = 0; i < DefaultThresholds.size(); ++i) {
    const float y = BottomY + PartSpacing * static_cast<float>(i);
    NewItemFillerContent& part =
        NewItemFillerContent::Build(world, root.transform(), "Part" + std::to_string(i + 1), {ColumnX, y});
    bar.fillerParts.emplace_back(&part.gameObject());
  }
  bar.Tutorial = &NewItemsFillerBarTutorial::Build(world, root.transform());
  root.SetActive(false);
  return bar;
}

void NewItemsFillerBarMgr::Init(match::MoneyStack* moneyStack) {
  targetMoneyStack = moneyStack;
  _gameSystem = shell::GameSystem::Agent;
  _deactivated = false;
  _needTutorial = NeedTutorial();
  if (Tutorial) Tutorial->Hide();
  for (int i = 0; i < static_cast<int>(fillerParts.size()); ++i)
    if (NewItemFillerContent* part = Part(i)) part->Init(false);
  const float start = moneyStack ? static_cast<float>(moneyStack->Value) : 0.0f;
  _progress = NewItemsFillerProgress(PartThresholds(), start);
  curPart = 0;
  if (NewItemFillerContent* first = Part(0)) first->SetProgress(_progress.FillingProgress());
  const engine::GameObject* firstObject = fillerParts.empty() ? nullptr : fillerParts.front().Get();
  _initialX = firstObject ? firstObject->transform().localPosition().x : 0.0f;
  _currentX = _targetX = _initialX;
  gameObject().SetActive(moneyStack != nullptr);
}

std::vector<int> NewItemsFillerBarMgr::PartThresholds() const {
  std::vector<int> usable(
      thresholds.begin(),
      thresholds.begin() + static_cast<std::ptrdiff_t>(std::min(thresholds.size(), fillerParts.size())));
  const std::size_t valid = NewItemsFillerProgress::UsableCount(usable);
  if (valid < usable.size() || thresholds.size() != fillerParts.size())
    engine::Log::Warning("new-items bar: " + std::to_string(thresholds.size()) + " thresholds for " +
                             std::to_string(fillerParts.size()) + " parts, " + std::to_string(valid) +
                             " of them increasing and positive; only those parts fill",
                         "NewItemsFillerBar");
  usable.resize(valid);
  return usable;
}

bool NewItemsFillerBarMgr::Running() const { return !_deactivated && _gameSystem && isActiveAndEnabled(); }

bool NewItemsFillerBarMgr::IsTutorialNeeded() const {
  // Only while the bar can still open the panel: a match waiting for a
  // panel that never comes would wait forever.
  if (!_needTutorial || !Running() || !Tutorial || !targetMoneyStack || _progress.PartCount() == 0)
    return false;
  return targetMoneyStack->NewItemsFillerValue() >= thresholds.front();
}

bool NewItemsFillerBarMgr::NeedTutorial() const { return shell::Prefs().GetInt(TutorialKey, 0) == 0; }

int NewItemsFillerBarMgr::GetUnlockedItems() const {
  return std::min(curPart, static_cast<int>(fillerParts.size()));
}

void NewItemsFillerBarMgr::Hide() { _targetX = _initialX - SlideDistance; }

void NewItemsFillerBarMgr::Show() { _targetX = _initialX; }

void NewItemsFillerBarMgr::PassTutorial() {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(TutorialKey, 1).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

void NewItemsFillerBarMgr::Update() {
  if (_deactivated || !_gameSystem) return;
  if (!_gameSystem->UiEnabled) {
    _deactivated = true;
    gameObject().SetActive(false);
  }
  const float dt = engine::Time::deltaTime();
  Slide(dt);
  if (!targetMoneyStack) return;
  const auto target = static_cast<float>(targetMoneyStack->NewItemsFillerValue());
  const NewItemsFillerProgress::Step step = _progress.Advance(dt, target);
  curPart = _progress.CompleteParts();
  if (step.change == NewItemsFillerProgress::Change::Completed) OnPartCompleted(step.part);
  if (step.change == NewItemsFillerProgress::Change::Emptied) OnPartEmptied(step.part);
  if (_progress.AllComplete()) return;
  if (NewItemFillerContent* filling = Part(curPart)) filling->SetProgress(_progress.FillingProgress());
}

void NewItemsFillerBarMgr::Slide(float dt) {
  _currentX = engine::Mathf::MoveTowards(_currentX, _targetX, SlideDistance / SlideTime * dt);
  for (const auto& part : fillerParts) {
    if (!part) continue;
    engine::Transform& t = part->transform();
    engine::Vector3 p = t.localPosition();
    p.x = _currentX;
    t.SetLocalPosition(p);
  }
}

void NewItemsFillerBarMgr::OnPartCompleted(int part) {
  if (NewItemFillerContent* content = Part(part)) {
    content->SetProgress(1.0f);
    content->MarkComplete();
  }
  if (!_needTutorial || !Tutorial) return;
  const engine::Ref<NewItemsFillerBarMgr> self(this);
  Tutorial->Show([self] {
    if (!self) return;
    self->_needTutorial = false;
    self->PassTutorial();
  });
}

void NewItemsFillerBarMgr::OnPartEmptied(int part) {
  if (NewItemFillerContent* filling = Part(part + 1)) filling->SetProgress(0.0f);
  if (NewItemFillerContent* content = Part(part)) content->MarkIncomplete();
}

NewItemFillerContent* NewItemsFillerBarMgr::Part(int index) const {
  if (index < 0 || index >= static_cast<int>(fillerParts.size())) return nullptr;
  const engine::GameObject* object = fillerParts[static_cast<std::size_t>(index)].Get();
  return object ? object->GetComponent<NewItemFillerContent>() : nullptr;
}

void NewItemsFillerBarMgr::RemapReferences(const engine::CloneMap& map) {
  for (auto& part : fillerParts) map.Remap(part);
  map.Remap(targetMoneyStack);
  map.Remap(Tutorial);
}

}  // namespace progression
