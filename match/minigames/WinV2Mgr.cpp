/*
 * Runs a tax bar whose level depends purely on a clock, _tl. Init resets the clock and shows the
 * screen, Update advances and draws it, and OnSelectTax freezes it by clearing _isBarActive.
 * ApplyTax then derives the tax from the frozen clock, books the payout and animates the amount.
 * Because drawing and payment both go through BarLevel(_tl), the player is charged for the level
 * last drawn.
 */
#include "match/minigames/WinV2Mgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/ScoreMgr.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"
#include "shell/sound/Haptic.h"
#include "shell/style/UiStyle.h"

namespace match {
namespace {

// Spacing of the ticks in level units. DrawBar and Build both use it, and it has to agree with the
// thresholds written out in TaxFor.
constexpr float kTickStep = 0.25f;

// A float amount as money: halves to even, held inside the 64-bit range (a
// float at the top of it rounds past the largest value).
std::int64_t ToMoney(float amount) {
  const float rounded = engine::Mathf::Round(amount);
  constexpr float kTop = 9.2233720368547758e18f;  // 2^63
  // Written as a negated comparison so that NaN lands here too and becomes 0. Converting an
  // out-of-range float to an integer is undefined, hence both range checks before the cast.
  if (!(rounded < kTop)) return rounded > 0.0f ? std::numeric_limits<std::int64_t>::max() : 0;
  if (rounded < -kTop) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(rounded);
}

void Show(const engine::Ref<engine::Label>& label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}

}  // namespace

float WinV2Mgr::BarLevel(float clock) {
  const float x = std::fmod(std::max(0.0f, clock), kCycleSeconds) / kCycleSeconds;
  const float w = x < 0.5f ? 2.0f * x : 1.0f - 2.0f * (x - 0.5f);
  return 1.0f - w * w * w;
}

float WinV2Mgr::TaxFor(float level) {
  if (level > 0.75f) return 0.75f;
  if (level > 0.5f) return 0.5f;
  if (level > 0.25f) return 0.3f;
  return 0.2f;
}

// For example, a score of 1000 at a tax of 0.75 leaves 250.
std::int64_t WinV2Mgr::AfterTax(float tax, std::int64_t score) {
  return ToMoney((1.0f - tax) * static_cast<float>(score));
}

std::string WinV2Mgr::EarningsText(std::int64_t amount) {
  return engine::NumberFormat::ToString(amount, "N0") + "$";
}

float WinV2Mgr::GetTaxAmount() const { return TaxFor(BarLevel(_tl)); }

void WinV2Mgr::OnEnable() { HookButtons(); }

// Called from OnEnable and again from Init, since the buttons may be assigned after the component
// was enabled. A flag is set only once its button exists, so an early call without buttons does
// not block a later one.
void WinV2Mgr::HookButtons() {
  // Once each: a handler added on every showing would pay out once more per
  // showing.
  const engine::Ref<WinV2Mgr> self(this);
  if (selectTaxButton && !_selectHooked) {
    _selectHooked = true;
    selectTaxButton->onClick.AddListener([self] {
      if (self) self->OnSelectTax();
    });
  }
  if (cutTaxButton && !_cutHooked) {
    _cutHooked = true;
    cutTaxButton->onClick.AddListener([] {
      shell::SceneServices::PlayButtonSound();
      shell::Haptic::Light();
    });
  }
}

void WinV2Mgr::Init(std::int64_t score) {
  if (score < 0) {
    engine::Log::Error("WinV2Mgr: winnings of " + std::to_string(score) + " taken as 0");
    score = 0;
  }
  // A count still running from an earlier showing has booked its payout
  // already; it must not show the finish button over this one.
  if (_apply.running()) StopRoutine(_apply);
  gameObject().SetActive(true);
  HookButtons();
  if (earningsOutput) earningsOutput->SetText(EarningsText(score));
  if (FinishButton) FinishButton->SetActive(false);
  Show(preTaxText, true);
  Show(postTaxText, false);
  // Select hid them on the last showing.
  ShowButtons(true);
  _tl = 0.0f;
  _score = score;
  _isBarActive = true;
  // Draws the full bar at once, so the level of an earlier showing is not left on screen until the
  // next Update.
  DrawBar();
}

void WinV2Mgr::Update() {
  if (!_isBarActive) return;
  _tl += engine::Time::unscaledDeltaTime();
  DrawBar();
}

void WinV2Mgr::DrawBar() {
  const float level = BarLevel(_tl);
  if (filler) filler->SetFillAmount(level);
  // The shorter list sets the limit, so lists of unequal length cannot be read past their end.
  const std::size_t ticks = std::min(pLines.size(), pTexts.size());
  // Tick 0 keeps its authored look.
  for (std::size_t i = 1; i < ticks; ++i) {
    if (!pLines[i]) continue;
    engine::Color color = pLines[i]->color();
    // At a level of 0.6, ticks 1 and 2 (0.25 and 0.5) are opaque and tick 3 (0.75) is half
    // transparent. Only alpha changes on the line, while the label takes over the line's whole
    // colour.
    color.a = level > static_cast<float>(i) * kTickStep ? 1.0f : 0.5f;
    pLines[i]->SetColor(color);
    if (pTexts[i]) pTexts[i]->SetColor(color);
  }
}

void WinV2Mgr::ShowButtons(bool shown) {
  if (selectTaxButton) selectTaxButton->gameObject().SetActive(shown);
  if (cutTaxButton) cutTaxButton->gameObject().SetActive(shown);
}

void WinV2Mgr::OnSelectTax() {
  // Only a running bar can be stopped: a second press pays nothing more.
  if (!_isBarActive) return;
  shell::Haptic::Light();
  shell::SceneServices::PlayButtonSound();
  ShowButtons(false);
  // Stops Update from advancing _tl, which ApplyTax is about to read, and makes the test at the
  // top turn away further presses.
  _isBarActive = false;
  _apply = StartRoutine(ApplyTax());
}

engine::Routine WinV2Mgr::ApplyTax() {
  // Computed and paid before the first co_await, so stopping the count later cannot lose the
  // payout. A set `payout` function takes precedence over the ScoreMgr.
  const std::int64_t final = AfterTax(GetTaxAmount(), _score);
  if (payout)
    payout(final);
  else if (ScoreMgr::Agent)
    ScoreMgr::Agent->AddScore(final);
  else
    engine::Log::Error("WinV2Mgr: no ScoreMgr to pay " + std::to_string(final) + " into");
  const float from = static_cast<float>(_score);
  // Zero or negative, since tax only lowers the amount. From 1000 to 250 the change is -750, and
  // halfway through the count the label reads 625.
  const float change = static_cast<float>(final - _score);
  for (float t = 0.0f; t < 1.0f;) {
    t += engine::Time::deltaTime() / kCountSeconds;
    // The last step usually carries t past 1; clamping keeps the shown amount from dropping below
    // the final one.
    if (earningsOutput)
      earningsOutput->SetText(EarningsText(ToMoney(from + engine::Mathf::Clamp01(t) * change)));
    if (t < 1.0f) co_await engine::NextFrame{};
  }
  // Replaces the interpolated value with the exact integer, because float arithmetic can miss it
  // for large amounts.
  if (earningsOutput) earningsOutput->SetText(EarningsText(final));
  Show(preTaxText, false);
  Show(postTaxText, true);
  shell::Haptic::Light();
  co_await engine::Wait(kResultPause);
  shell::Haptic::Light();
  if (FinishButton) FinishButton->SetActive(true);
}

// The tick lists are remapped entry by entry in place, so line i and label i stay paired in a
// clone.
void WinV2Mgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(filler);
  for (auto& line : pLines) map.Remap(line);
  for (auto& text : pTexts) map.Remap(text);
  map.Remap(preTaxText);
  map.Remap(postTaxText);
  map.Remap(earningsOutput);
  map.Remap(selectTaxButton);
  map.Remap(cutTaxButton);
  map.Remap(FinishButton);
}

WinV2Mgr& WinV2Mgr::Build(engine::World& world, engine::Transform& canvas, engine::GameObject* finishButton) {
  using shell::SceneKit;
  engine::GameObject& screen = SceneKit::Hidden(SceneKit::Panel(world, "WinV2", canvas));
  auto& mgr = screen.AddComponent<WinV2Mgr>();
  engine::Transform& root = screen.transform();

  constexpr float kBarHeight = 1200.0f;
  engine::Image& back = SceneKit::Picture(world, "Bar", root, {160, kBarHeight});
  back.SetColor({0.15f, 0.15f, 0.2f, 1.0f});
  engine::Image& fill = SceneKit::Picture(world, "Filler", back.transform(), {160, kBarHeight});
  // Vertical filling makes the level a height on the bar, which is what the tick positions below
  // rely on.
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Vertical;
  fill.SetColor({0.95f, 0.75f, 0.2f, 1.0f});
  mgr.filler = &fill;

  // A tick at the foot of each tax band, labelled with the tax of that band.
  const char* bands[] = {"20%", "30%", "50%", "75%"};
  for (int i = 0; i < 4; ++i) {
    // Measured from the bar's centre: levels 0, 0.25, 0.5 and 0.75 give y = -600, -300, 0 and 300,
    // and a full bar ends at 600.
    const float y = (static_cast<float>(i) * kTickStep - 0.5f) * kBarHeight;
    engine::Image& line = SceneKit::Picture(world, "Tick" + std::to_string(i), back.transform(), {220, 8});
    static_cast<engine::RectTransform&>(line.transform()).SetAnchoredPosition({0, y});
    mgr.pLines.emplace_back(&line);
    mgr.pTexts.emplace_back(
        &SceneKit::Text(world, "TickText" + std::to_string(i), back.transform(), bands[i], {220, y}));
  }

  mgr.preTaxText = &SceneKit::TranslatedText(world, "PreTax", root, "Ui.tax.before", {0, 900});
  mgr.postTaxText = &SceneKit::TranslatedText(world, "PostTax", root, "Ui.tax.after", {0, 900});
  mgr.earningsOutput = &SceneKit::Text(world, "Earnings", root, EarningsText(0), {0, 780});
  mgr.selectTaxButton =
      &shell::Styled(SceneKit::TranslatedButton(world, "SelectTax", root, "Ui.tax.stop", {-220, -800}),
                     shell::UiStyle::Action);
  mgr.cutTaxButton = &shell::Styled(
      SceneKit::TranslatedButton(world, "CutTax", root, "Ui.tax.cut", {220, -800}), shell::UiStyle::Action);
  // May be null; Init and ApplyTax both test it before use.
  mgr.FinishButton = finishButton;
  return mgr;
}

}  // namespace match
