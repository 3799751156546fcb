/*
 * Runs a timing meter from opening to result. Open stores the two callbacks, shows the object and
 * starts SlideIn, which hands over to Update by setting _isArrowActive; from then on Swing moves
 * the needle. A button press clears that flag, so the value the needle stopped at is what Select
 * later turns into a label index. OnSkip and Select both hide the object through Close before they
 * call back. FinishButton, SwingTime, SwingValue, Report and Listen are virtual, so a derived
 * meter can reuse the sequence with other rules.
 */
#include "match/slaps/FinishHimMgr.h"

#include <cmath>
#include <string>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "shell/SceneKit.h"
#include "shell/localisation/Translator.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/style/UiStyle.h"

namespace match {
namespace {

void ButtonSound() {
  if (shell::SoundsMgr* sounds = shell::SoundsMgr::Agent.Get()) sounds->PlayButton();
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
  if (button) button->gameObject().SetActive(active);
}

}  // namespace

FinishHimMgr& FinishHimMgr::Build(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& object = shell::SceneKit::Panel(world, "FinishHimMgr", canvas);
  auto& meter = object.AddComponent<FinishHimMgr>();
  BuildParts(world, meter, object.transform());
  object.SetActive(false);
  return meter;
}

void FinishHimMgr::BuildParts(engine::World& world, FinishHimMgr& meter, engine::Transform& panel) {
  using shell::SceneKit;
  engine::GameObject& box = SceneKit::Panel(world, "Container", panel, {1100, 1600});
  meter.container = &box.transform();
  meter.finishHimText = &SceneKit::TranslatedText(world, "Title", box.transform(), FinishHimKey, {0, 650});
  meter.finishHimText->SetFontSize(90);
  engine::Image& needle = SceneKit::Picture(world, "Arrow", box.transform(), {20, 500});
  needle.SetColor(engine::Color::FromBytes(255, 80, 60));
  meter.arrow = &needle.transform();
  // The scale from the top (90 degrees) down to the lowest swing (-2).
  const char* names[] = {"Ui.slap.level1", "Ui.slap.level2", "Ui.slap.level3", "Ui.slap.level4",
                         "Ui.slap.level5"};
  meter.angleThresholds = {90.0f, 70.0f, 50.0f, 30.0f, 10.0f, -10.0f};
  // Six thresholds bound five bands, and each label is placed at the middle angle of its band on a
  // circle of radius 420. For label 0 that is (90 + 70) / 2 = 80 degrees, about (-73, 414); label
  // 4 gets 0 degrees, so (-420, 0).
  for (int i = 0; i < 5; ++i) {
    const float angle = (meter.angleThresholds[static_cast<std::size_t>(i)] +
                         meter.angleThresholds[static_cast<std::size_t>(i) + 1]) /
                        2.0f * 3.14159265f / 180.0f;
    engine::Label& label =
        SceneKit::TranslatedText(world, "Level" + std::to_string(i + 1), box.transform(), names[i],
                                 {-std::cos(angle) * 420.0f, std::sin(angle) * 420.0f});
    label.SetFontSize(48);
    meter.levelTexts.push_back(&label);
  }
  engine::GameObject& chosen = SceneKit::Panel(world, "SelectedTextPos", box.transform(), {10, 10});
  static_cast<engine::RectTransform&>(chosen.transform()).SetAnchoredPosition({0, 350});
  meter.selectedTextPos = &chosen.transform();
  meter.finishHimButton = &shell::Styled(
      SceneKit::TranslatedButton(world, "FinishHimButton", box.transform(), "Ui.slap.button", {0, -500}),
      shell::UiStyle::Action);
  meter.skipButton = &shell::Styled(
      SceneKit::TranslatedButton(world, "SkipButton", box.transform(), "Ui.slap.skip", {0, -700}, {300, 100}),
      shell::UiStyle::Skip);
}

// Open calls this at every opening; the flag keeps a second opening from adding the handlers
// again, which would run them twice per click.
void FinishHimMgr::Listen() {
  if (_listening) return;
  _listening = true;
  if (finishHimButton) finishHimButton->onClick.AddListener([this] { OnFinish(); }, this);
  if (skipButton) skipButton->onClick.AddListener([this] { OnSkip(); }, this);
}

void FinishHimMgr::Init(bool isFemale, Callback callback, Fallback fallback) {
  Open(isFemale, kSkipDelay, std::move(callback), std::move(fallback));
}

void FinishHimMgr::Open(bool isFemale, float skipTime, Callback callback, Fallback fallback) {
  _callback = std::move(callback);
  _fallback = std::move(fallback);
  gameObject().SetActive(true);
  Listen();
  // Routines left from an earlier opening have to stop before the labels go back, or a running
  // Select would go on moving its label.
  StopAllRoutines();
  ResetLabels();
  _isArrowActive = false;
  _arrowTl = 0.0f;
  _skipTl = skipTime;
  StartRoutine(SlideIn(isFemale));
}

void FinishHimMgr::ResetLabels() {
  // The sizes differ at the first opening, when the labels still stand where they were built, so
  // that state is recorded and nothing needs moving. A null label gets an empty entry to keep both
  // lists on the same index.
  if (_labelHomes.size() != levelTexts.size()) {
    _labelHomes.clear();
    for (const auto& label : levelTexts)
      _labelHomes.push_back(label ? LabelHome{label->transform().localPosition(),
                                              label->transform().localRotation(), label->fontSize()}
                                  : LabelHome{});
    return;
  }
  for (std::size_t i = 0; i < levelTexts.size(); ++i) {
    engine::Label* label = levelTexts[i].Get();
    if (!label) continue;
    label->transform().SetLocalPosition(_labelHomes[i].localPosition);
    label->transform().SetLocalRotation(_labelHomes[i].localRotation);
    label->SetFontSize(_labelHomes[i].fontSize);
  }
}

engine::Routine FinishHimMgr::SlideIn(bool isFemale) {
  if (shell::SoundsMgr* sounds = shell::SoundsMgr::Agent.Get()) sounds->PlayDrumSound();
  SetActive(skipButton, false);
  if (engine::Button* finish = FinishButton()) finish->SetInteractable(false);
  // Through the sheet, so a change of language reaches the title too.
  if (auto* title = finishHimText ? finishHimText->GetComponent<shell::Translator>() : nullptr) {
    title->key = isFemale ? FinishHerKey : FinishHimKey;
    title->Translate({});
  }
  _arrowValue = 90.0f;
  UpdateArrow();
  // At two units per second t covers 0 to 1 in half a second, and y runs from -2100 over -1050 at
  // t = 0.5 towards 0. The loop ends without drawing t = 1, so the exact rest height is set after
  // it.
  for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() * 2.0f) {
    if (container) {
      const engine::Vector3 p = container->localPosition();
      container->SetLocalPosition({p.x, kSlideFrom * (1.0f - t), p.z});
    }
    co_await engine::NextFrame();
  }
  if (container) {
    const engine::Vector3 p = container->localPosition();
    container->SetLocalPosition({p.x, 0.0f, p.z});
  }
  if (engine::Button* finish = FinishButton()) finish->SetInteractable(true);
  _isArrowActive = true;
}

void FinishHimMgr::Update() {
  if (_isArrowActive) Swing(engine::Time::deltaTime());
}

void FinishHimMgr::Swing(float dt) {
  const float phase = _arrowTl + dt / SwingTime();
  // Dropping the whole part wraps the phase into 0 to 1 even after a long frame: 0.95 plus 0.15 /
  // 1.5 gives 1.05, which becomes 0.05.
  _arrowTl = phase - std::floor(phase);
  _arrowValue = SwingValue(_arrowTl);
  UpdateArrow();
  // Zero or less means the countdown is over, so it shows the skip button once. Time counts only
  // while the needle swings.
  if (_skipTl <= 0.0f) return;
  _skipTl -= dt;
  if (_skipTl <= 0.0f) ShowSkip();
}

float FinishHimMgr::SwingValue(float phase) const {
  // A triangle wave: 90 at phase 0, 44 at 0.25, -2 at 0.5, then back through 44 at 0.75 to 90. The
  // factor 184 is twice the 92 degrees between the ends.
  return phase < 0.5f ? 90.0f - 184.0f * phase : 184.0f * (phase - 0.5f) - 2.0f;
}

void FinishHimMgr::ShowSkip() {
  SetActive(skipButton, true);
  // OnFinish and OnSkip leave the button disabled, so showing it must also enable it.
  if (skipButton) skipButton->SetInteractable(true);
}

void FinishHimMgr::UpdateArrow() {
  if (arrow) arrow->SetLocalEulerAngles({0.0f, 0.0f, _arrowValue});
  const int lit = HighlightedLabel();
  for (std::size_t i = 0; i < levelTexts.size(); ++i)
    if (engine::Label* label = levelTexts[i].Get())
      label->SetColor(static_cast<int>(i) == lit ? highlightColor : engine::Color::white());
}

int FinishHimMgr::HighlightedLabel() const {
  // The thresholds descend, so the first lower edge the value reaches names the band, edge
  // included: 45 misses 70 and 50, reaches 30 at i = 3 and gives label 2, while exactly 70 still
  // gives label 0.
  for (std::size_t i = 1; i < angleThresholds.size(); ++i)
    if (_arrowValue >= angleThresholds[i]) return static_cast<int>(i) - 1;
  return -1;
}

// Unlike HighlightedLabel, this falls back to the last label, and the bound on k keeps the result
// inside levelTexts. With no labels it gives -1, which Select checks for.
int FinishHimMgr::SelectedLabel() const {
  const int labels = static_cast<int>(levelTexts.size());
  for (int k = 0; k + 1 < static_cast<int>(angleThresholds.size()) && k < labels; ++k)
    if (_arrowValue >= angleThresholds[static_cast<std::size_t>(k) + 1]) return k;
  return labels - 1;
}

void FinishHimMgr::SetButtons(bool interactable) const {
  if (engine::Button* finish = FinishButton()) finish->SetInteractable(interactable);
  if (skipButton) skipButton->SetInteractable(interactable);
}

void FinishHimMgr::OnSkip() {
  shell::Haptic::Light();
  ButtonSound();
  SetButtons(false);
  Close();
  if (_fallback) _fallback();
}

void FinishHimMgr::OnFinish() {
  shell::Haptic::Light();
  ButtonSound();
  // Needle and buttons are stopped before the video is requested: the stop fixes the value to be
  // chosen, and a failed result has to find them already off so that OnVideo can turn them on
  // again.
  _isArrowActive = false;
  SetButtons(false);
  const engine::Ref<FinishHimMgr> self(this);
  shell::QuenlooTavelle::ShowRewardedVideo(
      [self](bool success) {
        if (self) self->OnVideo(success);
      },
      RewardedTag);
}

void FinishHimMgr::OnVideo(bool success) {
  // A meter closed while the video ran ignores the result.
  if (!gameObject().activeInHierarchy()) return;
  if (success) {
    StartRoutine(Select());
    return;
  }
  // No reward, no slap: the meter is the player's again, with a way out.
  _isArrowActive = true;
  if (engine::Button* finish = FinishButton()) finish->SetInteractable(true);
  _skipTl = 0.0f;
  ShowSkip();
}

void FinishHimMgr::StopForSelection() {
  _isArrowActive = false;
  StartRoutine(Select());
}

engine::Routine FinishHimMgr::Select() {
  const int index = SelectedLabel();
  engine::Label* label = index >= 0 ? levelTexts[static_cast<std::size_t>(index)].Get() : nullptr;
  if (label) {
    engine::Transform& moved = label->transform();
    const engine::Vector3 from = moved.position();
    const engine::Vector3 to = selectedTextPos ? selectedTextPos->position() : from;
    const engine::Quaternion turn = moved.localRotation();
    const float size = label->fontSize();
    for (float elapsed = 0.0f; elapsed < kSelectTime; elapsed += engine::Time::deltaTime()) {
      const float t = elapsed / kSelectTime;
      moved.SetPosition(engine::Vector3::Lerp(from, to, t));
      moved.SetLocalRotation(engine::Quaternion::Lerp(turn, engine::Quaternion::identity(), t));
      label->SetFontSize(std::nearbyint(size + (kSelectedFontSize - size) * t));
      co_await engine::NextFrame();
    }
    moved.SetPosition(to);
    moved.SetLocalRotation(engine::Quaternion::identity());
    label->SetFontSize(kSelectedFontSize);
  }
  co_await engine::Wait(kSelectedRest);
  shell::Haptic::Light();
  // No wait stands between hiding and reporting, so the callback finds the meter already closed.
  Close();
  if (index >= 0) Report(index);
}

void FinishHimMgr::Report(int index) {
  if (_callback) _callback(index + 1);
}

void FinishHimMgr::Close() {
  _isArrowActive = false;
  gameObject().SetActive(false);
}

void FinishHimMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(container);
  map.Remap(finishHimButton);
  map.Remap(skipButton);
  map.Remap(finishHimText);
  map.Remap(arrow);
  for (auto& label : levelTexts) map.Remap(label);
  map.Remap(selectedTextPos);
}

}  // namespace match
