/*
 * Extends the basic meter with rules that depend on the game level. Init picks the free or the
 * paid button and calls ApplyLock, which decides how many labels are open and from that sets the
 * ends of the swing; only then does Open start the shared sequence. The overrides feed those
 * values back into it, and Report stores each choice, which ApplyLock reads at the next Init to
 * drop the label's marker.
 */
#include "match/slaps/FinishHimMgrV2.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "shell/SceneKit.h"
#include "shell/saved/SavedBool.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/style/PanelStyle.h"
#include "shell/style/UiStyle.h"

namespace match {

FinishHimMgrV2& FinishHimMgrV2::Build(engine::World& world, engine::Transform& canvas) {
  using shell::SceneKit;
  engine::GameObject& object = SceneKit::Panel(world, "FinishHimMgrV2", canvas);
  auto& meter = object.AddComponent<FinishHimMgrV2>();
  BuildParts(world, meter, object.transform());
  engine::Transform& box = *meter.container;
  meter.finishHimButtonNoAds = &shell::Styled(
      SceneKit::TranslatedButton(world, "FinishHimButtonNoAds", box, "Ui.slap.button", {0, -500}),
      shell::UiStyle::Action);
  meter.slapVars = {ANIMATIONS_V2_OFFSET + 1, ANIMATIONS_V2_OFFSET + 2, ANIMATIONS_V2_OFFSET + 3,
                    ANIMATIONS_V2_OFFSET + 4, ANIMATIONS_V2_OFFSET + 5};
  // One marker per label in the same order, since ApplyLock uses one index for both. Being a
  // child, a marker moves along when Select moves its label.
  for (const auto& label : meter.levelTexts) {
    engine::Label& marker =
        SceneKit::TranslatedText(world, "New", label->transform(), "Ui.slap.new", {0, 50});
    marker.SetFontSize(28);
    meter.newLevelOutputs.push_back(&marker.gameObject());
  }
  // Three labels open at first, four from level 5, all five from level 10.
  struct Step {
    int minLevel;
    int textId;
    float cur;
    float next;
  };
  // minLevel is the first level a step no longer covers: level 4 takes the first row, level 5 the
  // second. Rows must ascend, because ApplyLock stops at the first match.
  const Step steps[] = {{5, 3, 0.6f, 0.0f}, {10, 4, 1.0f, 0.5f}, {1000000, 5, 1.0f, 1.0f}};
  for (const Step& step : steps) {
    engine::GameObject& lock = SceneKit::Panel(world, "Lock" + std::to_string(step.textId), box, {800, 60});
    static_cast<engine::RectTransform&>(lock.transform()).SetAnchoredPosition({0, -300});
    auto& data = lock.AddComponent<FinishHimLvlLock>();
    data.minLevel = step.minLevel;
    data.textId = step.textId;
    data.fillerCurValue = step.cur;
    data.fillerNextValue = step.next;
    meter.locks.push_back(&data);
  }
  meter.fillerCur =
      &shell::Styled(SceneKit::Picture(world, "FillerCur", box, {800, 40}), shell::PanelStyle::Fill);
  meter.fillerNext =
      &shell::Styled(SceneKit::Picture(world, "FillerNext", box, {800, 40}), shell::PanelStyle::Fill);
  object.SetActive(false);
  return meter;
}

void FinishHimMgrV2::Listen() {
  if (!_listeningFree && finishHimButtonNoAds)
    finishHimButtonNoAds->onClick.AddListener([this] { OnFree(); }, this);
  _listeningFree = true;
  FinishHimMgr::Listen();
}

void FinishHimMgrV2::Init(int curGameLevel, bool isFemale, Callback callback, Fallback fallback) {
  // Set before Open, because SlideIn reaches the button through FinishButton, which depends on it.
  // Level 2 is free, level 3 is not.
  _free = curGameLevel < kFreeBelowLevel;
  if (finishHimButton) finishHimButton->gameObject().SetActive(!_free);
  if (finishHimButtonNoAds) finishHimButtonNoAds->gameObject().SetActive(_free);
  ApplyLock(curGameLevel);
  // kNoSkip is so large that taking a frame's time off it changes nothing: near 1000000000
  // neighbouring float values are 64 apart, so the countdown stays put.
  Open(isFemale, _free ? kNoSkip : kSkipDelay, std::move(callback), std::move(fallback));
}

void FinishHimMgrV2::ApplyLock(int curGameLevel) {
  _lock = nullptr;
  for (const auto& lock : locks)
    if (lock && lock->minLevel > curGameLevel) {
      _lock = lock;
      break;
    }
  // Past the last authored step every label is open.
  if (!_lock && !locks.empty()) _lock = locks.back();
  for (const auto& lock : locks)
    if (lock) lock->gameObject().SetActive(lock == _lock);
  const int labels = static_cast<int>(levelTexts.size());
  const int open = _lock ? std::clamp(_lock->textId, 1, labels) : labels;
  if (_lock && fillerCur) fillerCur->SetFillAmount(_lock->fillerCurValue);
  if (_lock && fillerNext) fillerNext->SetFillAmount(_lock->fillerNextValue);
  for (int i = 0; i < labels; ++i) {
    const bool shown = i < open;
    if (engine::Label* label = levelTexts[static_cast<std::size_t>(i)].Get())
      label->gameObject().SetActive(shown);
    if (static_cast<std::size_t>(i) < newLevelOutputs.size())
      if (engine::GameObject* marker = newLevelOutputs[static_cast<std::size_t>(i)].Get())
        marker->SetActive(shown && !SelectedSlap(i));
  }
  _maxAngle = 90.0f;
  // The needle turns just above the lower edge of the last open label: three open labels give
  // angleThresholds[3] = 30, so 30.1, and five give -10, so -9.9.
  const auto lowest = static_cast<std::size_t>(std::min(open, static_cast<int>(angleThresholds.size()) - 1));
  _minAngle = angleThresholds.empty() ? -2.0f : angleThresholds[lowest] + 0.1f;
}

// Three open labels give 1.5 * 59.9 / 90, about 1 s for 119.8 degrees there and back; other ranges
// also come out at 120 degrees per second while fullCycleTime is 1.5.
float FinishHimMgrV2::SwingTime() const { return fullCycleTime * (_maxAngle - _minAngle) / 90.0f; }

float FinishHimMgrV2::SwingValue(float phase) const {
  const float range = _maxAngle - _minAngle;
  return phase < 0.5f ? _maxAngle - range * 2.0f * phase : _minAngle + range * (2.0f * phase - 1.0f);
}

engine::Button* FinishHimMgrV2::FinishButton() const {
  return _free ? finishHimButtonNoAds.Get() : finishHimButton.Get();
}

void FinishHimMgrV2::OnFree() {
  shell::Haptic::Light();
  if (shell::SoundsMgr* sounds = shell::SoundsMgr::Agent.Get()) sounds->PlayButton();
  if (finishHimButtonNoAds) finishHimButtonNoAds->SetInteractable(false);
  StopForSelection();
}

void FinishHimMgrV2::Report(int index) {
  SelectSlap(index);
  // Label 2 reports 13 with the values set in Build; a label beyond the list falls back to the
  // base rule of index + 1.
  const int value = static_cast<std::size_t>(index) < slapVars.size()
                        ? slapVars[static_cast<std::size_t>(index)]
                        : index + 1;
  if (_callback) _callback(value);
}

// The number is the label's zero-based index, as Report and ApplyLock pass it, not the textId of a
// lock.
bool FinishHimMgrV2::SelectedSlap(int textId) { return shell::SavedBool(SelectedKey(textId), false).Value(); }

void FinishHimMgrV2::SelectSlap(int textId) {
  shell::SavedBool saved(SelectedKey(textId), false);
  saved.SetValue(true);
  saved.Save();
}

void FinishHimMgrV2::RemapReferences(const engine::CloneMap& map) {
  FinishHimMgr::RemapReferences(map);
  map.Remap(finishHimButtonNoAds);
  for (auto& marker : newLevelOutputs) map.Remap(marker);
  for (auto& lock : locks) map.Remap(lock);
  map.Remap(fillerCur);
  map.Remap(fillerNext);
  // _lock refers to an entry of locks, so it needs the same remapping as the list.
  map.Remap(_lock);
}

}  // namespace match
