/*
 * Runs one advert at a time as a small state machine driven by Tick. Show either refuses a request
 * or makes it current, and opening fills the overlay state; a current show without an overlay is
 * still waiting for the network. Finish ends the show, calls the hooks and queues the completion,
 * which Tick runs at its end. Callers therefore never get their answer from inside Show or
 * PressClose.
 */
#include "platform/AdOverlayService.h"

#include <algorithm>

namespace platform {

namespace {
std::size_t Slot(AdKind kind) { return kind == AdKind::Interstitial ? 0 : 1; }
}  // namespace

AdOverlayService::AdOverlayService() : AdOverlayService(Settings{}) {}

AdOverlayService::AdOverlayService(Settings settings) : settings_(settings) {}

void AdOverlayService::SetAvailable(AdKind kind, bool available) { available_[Slot(kind)] = available; }

// Looks at the next script without taking it, so asking does not use up what the following Show
// will consume.
bool AdOverlayService::IsAvailable(AdKind kind) const {
  const auto& queue = scripts_[Slot(kind)];
  if (!queue.empty() && queue.front() == AdScript::Unavailable) return false;
  return available_[Slot(kind)];
}

void AdOverlayService::Script(AdKind kind, AdScript script) { scripts_[Slot(kind)].push_back(script); }

std::optional<AdScript> AdOverlayService::TakeScript(AdKind kind) {
  auto& queue = scripts_[Slot(kind)];
  if (queue.empty()) return std::nullopt;
  const AdScript script = queue.front();
  queue.pop_front();
  return script;
}

float AdOverlayService::Countdown(AdKind kind) const {
  return kind == AdKind::Interstitial ? settings_.interstitialCountdown : settings_.rewardedCountdown;
}

void AdOverlayService::Show(AdKind kind, std::string placement, std::function<void(bool)> completion) {
  Show(kind, std::move(placement), std::move(completion), hooks_);
}

void AdOverlayService::Show(AdKind kind, std::string placement, std::function<void(bool)> completion,
                            Hooks hooks) {
  OnceCallback<bool> once(std::move(completion));
  // Taken before the checks below, so a request refused because another advert is running still
  // uses up its script.
  const std::optional<AdScript> script = TakeScript(kind);
  const bool unavailable = script == AdScript::Unavailable || !available_[Slot(kind)];
  if (current_ || unavailable) {
    if (hooks.showFailed) hooks.showFailed(kind, placement);
    Defer(std::move(once), false);
    return;
  }
  current_ = Running{kind, std::move(placement), std::move(once), script, 0.0f, std::move(hooks)};
  // Without an answer the overlay stays empty, and Tick counts the wait up to answerTimeLimit.
  if (script != AdScript::NoAnswer) Open(*current_);
}

void AdOverlayService::Open(Running& run) {
  overlay_ =
      AdOverlayState{run.kind, run.placement, Countdown(run.kind), run.kind == AdKind::RewardedVideo, false};
  if (run.hooks.shown) run.hooks.shown(run.kind, run.placement);
}

void AdOverlayService::PressClose() {
  if (!overlay_ || !overlay_->closeVisible) return;
  // An interstitial counts as completed when closed; a rewarded one only if its countdown has
  // earned the reward.
  Finish(overlay_->kind == AdKind::Interstitial || overlay_->rewardEarned);
}

void AdOverlayService::Finish(bool result) {
  if (!current_) return;
  // The show is moved out and the state cleared before the hooks run, so a hook that calls Show
  // finds the service free.
  Running run = std::move(*current_);
  current_.reset();
  const bool wasOpen = overlay_.has_value();
  const bool rewarded = wasOpen && overlay_->rewardEarned;
  overlay_.reset();
  if (wasOpen && run.hooks.closed) run.hooks.closed(run.kind, run.placement, rewarded);
  // A show that ends without ever opening is reported as failed, not as closed.
  if (!wasOpen && run.hooks.showFailed) run.hooks.showFailed(run.kind, run.placement);
  Defer(std::move(run.completion), result);
}

void AdOverlayService::Defer(OnceCallback<bool> completion, bool result) {
  due_.emplace_back(std::move(completion), result);
}

void AdOverlayService::Tick(float deltaTime) {
  if (current_ && !overlay_) {
    current_->waited += deltaTime;
    if (current_->waited >= settings_.answerTimeLimit) Finish(false);
  } else if (current_) {
    if (current_->script == AdScript::Close) {
      // Closed before the countdown: true for an interstitial, false for a rewarded advert.
      Finish(current_->kind == AdKind::Interstitial);
    } else {
      overlay_->remaining = std::max(0.0f, overlay_->remaining - deltaTime);
      if (overlay_->remaining <= 0.0f) {
        overlay_->closeVisible = true;
        overlay_->rewardEarned = overlay_->kind == AdKind::RewardedVideo;
        // With no script the advert stays open at zero until PressClose.
        if (current_->script == AdScript::Watch) Finish(true);
      }
    }
  }
  RunDue();
}

void AdOverlayService::RunDue() {
  // A completion may start another show; that one answers on a later frame.
  auto due = std::move(due_);
  // A moved-from vector has no guaranteed content; clearing it leaves an empty queue for
  // completions added during the loop.
  due_.clear();
  for (auto& [completion, result] : due) completion(result);
}

}  // namespace platform
