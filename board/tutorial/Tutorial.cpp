/*
 * Runs a level's tutorial as a series of steps driven by completed lines. TryStartTutorial picks
 * the level's data, resets index and subscribes CompleteLine to the line event. Each later line
 * advances index and starts StepRoutine, which waits and lets NextScreen show whatever step index
 * names by then. The methods share index, currentTutorialLevel and IsRunning, so NeedTutorial has
 * to find the level before the rest can work. The run ends in CompleteLine after the last step, or
 * early through Stop.
 */
#include "board/tutorial/Tutorial.h"

#include <string>

#include "board/lattice/Node.h"
#include "board/service/GameEvents.h"
#include "board/service/MainService.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/rules/LevelGates.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "shell/localisation/Localization.h"

namespace board {

namespace {
constexpr float kOffScreen = 2000.0f;

// "Tutorial.main.{0}.{1}" with the level and the step.
std::string StepKey(int level, int step) {
  // Level 3 at its first step gives "Tutorial.main.3.0", since steps count from 0.
  std::string key = "Tutorial.main.{0}.{1}";
  key.replace(key.find("{0}"), 3, std::to_string(level));
  key.replace(key.find("{1}"), 3, std::to_string(step));
  return key;
}
}  // namespace

bool Tutorial::NeedTutorial(int playerLevel) {
  for (const TutorialLevel& level : Levels) {
    if (level.Level != playerLevel) continue;
    // The first entry with this level wins. Its copy replaces the parts that CurrentPart points
    // into; without a match the previous copy stays.
    currentTutorialLevel = level;
    return true;
  }
  return false;
}

void Tutorial::TryStartTutorial(MainService& main, int level) {
  if (!NeedTutorial(level)) return;
  // A forced streak takes precedence over the manager's; with neither, the streak counts as 0,
  // which skips the gold streak level below.
  const int goldStreak = main.forcedGoldStreak               ? *main.forcedGoldStreak
                         : progression::GoldStreakMgr::Agent ? progression::GoldStreakMgr::Agent->GetStreak()
                                                             : 0;
  if (level == match::rules::LevelGates::GoldStreakTutorial && goldStreak == 0) return;
  // The front() call below needs at least one part.
  if (currentTutorialLevel.Parts.empty()) return;
  level_ = level;
  gameObject().SetActive(true);
  index = 0;
  IsRunning = currentTutorialLevel.Parts.front().StartNode != HexCoord{0, 0, 0};
  mainService = main;
  // Dropping an earlier subscription first keeps one line from advancing two steps after a
  // restart.
  Unsubscribe();
  const engine::Ref<Tutorial> self(this);
  subscription_ = GameEvents::OnCompleteLine.Subscribe([self](User user, float delay) {
    if (self) self->CompleteLine(user, delay);
  });
  StartRoutine(StepRoutine(1.0f));
}

const TutorialPart* Tutorial::CurrentPart() const {
  // After the last line index is one past the end, so callers get null there and must check for
  // it.
  if (index < 0 || static_cast<std::size_t>(index) >= currentTutorialLevel.Parts.size()) return nullptr;
  return &currentTutorialLevel.Parts[static_cast<std::size_t>(index)];
}

HexCoord Tutorial::GetStartNode() const {
  const TutorialPart* part = CurrentPart();
  return part ? part->StartNode : HexCoord{};
}

HexCoord Tutorial::GetEndNode() const {
  const TutorialPart* part = CurrentPart();
  return part ? part->EndNode : HexCoord{};
}

engine::Routine Tutorial::StepRoutine(float delay) {
  HideFinger();
  co_await engine::Wait(delay);
  NextScreen();
}

void Tutorial::NextScreen() {
  const TutorialPart* part = CurrentPart();
  if (!part) return;
  if (tutorialPanel) tutorialPanel->gameObject().SetActive(true);
  const std::string key = StepKey(level_, index);
  const std::string translated = shell::Localization::GetTranslation(key);
  engine::Log::Info(translated);
  // The part's own text is the fallback when no translation has this key.
  if (text) text->SetText(shell::Localization::KeyExist(key) ? translated : part->Text);
  if (tutorialPanel) {
    engine::RectTransform& panel = *tutorialPanel;
    // The previous step's move may still be waiting out its 2 second delay and would pull the
    // panel away from the new step.
    engine::Tweens::Kill(&panel);
    panel.SetAnchoredPosition({0.0f, kOffScreen});
    const bool down = currentTutorialLevel.NeedToMoveDown;
    const engine::Ref<engine::RectTransform> moving = tutorialPanel;
    // The panel comes from 2000 to 0 or 600 in half a second, rests for 2 seconds, then moves on
    // to -700 or 800.
    engine::DoAnchorPosY(panel, down ? 0.0f : 600.0f, 0.5f).OnComplete([moving, down] {
      if (moving) engine::DoAnchorPosY(*moving, down ? -700.0f : 800.0f, 0.5f).SetDelay(2.0f);
    });
  }
  // Only even steps get a finger, and the last step gets none because CompleteLine has already
  // cleared IsRunning.
  if (index % 2 == 0 && IsRunning) ShowFinger(*part);
}

void Tutorial::ShowFinger(const TutorialPart& part) {
  if (!tutorialFinger || !mainService) return;
  const auto* overlay = dynamic_cast<const engine::RectTransform*>(&transform());
  if (!overlay) return;
  const engine::Vector2 from = mainService->GetNodePositionOnCanvas(part.StartNode, *overlay, nullptr);
  const engine::Vector2 to = mainService->GetNodePositionOnCanvas(part.EndNode, *overlay, nullptr);
  engine::RectTransform& finger = *tutorialFinger;
  finger.gameObject().SetActive(true);
  finger.SetAnchoredPosition(from);
  finger.SetLocalScale(engine::Vector3::one());
  // The sequence loops until killed, so the old one has to go before a new one is built. One round
  // takes 0.5 + 1.0 + 0.5 = 2 seconds.
  sequence.Kill();
  sequence = engine::Tweens::CreateSequence()
                 .Append(engine::DoScale(finger, 0.8f, 0.5f))
                 .Append(engine::DoAnchorPos(finger, to, 1.0f))
                 .Append(engine::DoScale(finger, 1.0f, 0.5f))
                 .SetLoops(-1, engine::LoopType::Restart)
                 .SetTarget(finger);
  if (startGlow) {
    engine::RectTransform& glow = *startGlow;
    glow.gameObject().SetActive(true);
    glow.SetAnchoredPosition(NodeOnOverlay(part.StartNode, *overlay));
    glow.SetLocalScale(engine::Vector3::one());
    glowPulse.Kill();
    glowPulse = engine::DoScale(glow, 1.4f, 0.6f)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

engine::Vector2 Tutorial::NodeOnOverlay(HexCoord c, const engine::RectTransform& overlay) const {
  engine::Vector2 local;
  Node* node = nullptr;
  const engine::Camera* camera = engine::Camera::main();
  if (!mainService || !camera || !mainService->TryGetNode(c, node) || !node) return local;
  const engine::Vector3 screen = camera->WorldToScreenPoint(node->transform().position());
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(overlay, {screen.x, screen.y}, nullptr,
                                                                   local);
  return local;
}

void Tutorial::LateUpdate() {
  const TutorialPart* part = CurrentPart();
  const auto* overlay = dynamic_cast<const engine::RectTransform*>(&transform());
  if (!part || !overlay || !startGlow || !startGlow->gameObject().activeSelf()) return;
  startGlow->SetAnchoredPosition(NodeOnOverlay(part->StartNode, *overlay));
}

void Tutorial::HideFinger() {
  if (tutorialFinger) tutorialFinger->gameObject().SetActive(false);
  glowPulse.Kill();
  if (startGlow) startGlow->gameObject().SetActive(false);
}

void Tutorial::CompleteLine(User, float delay) {
  // With three parts, the first line moves to step 1 and the second to step 2, the last, where
  // IsRunning ends. The third line takes index to 3 and closes the tutorial. Lines of either user
  // count.
  index += 1;
  const int last = static_cast<int>(currentTutorialLevel.Parts.size()) - 1;
  if (index == last) IsRunning = false;
  if (index <= last) {
    // On an inactive overlay the step still advances, but no panel is shown for it.
    if (isActiveAndEnabled()) StartRoutine(StepRoutine(delay));
    return;
  }
  Unsubscribe();
  HideFinger();
  sequence.Kill();
  if (!tutorialPanel) {
    gameObject().SetActive(false);
    return;
  }
  const engine::Ref<engine::GameObject> overlay(&gameObject());
  // The overlay has to stay active until the slide completes, which is 1 second after a delay of 0
  // or 3 seconds.
  engine::DoAnchorPosY(*tutorialPanel, kOffScreen, 1.0f)
      .SetDelay(currentTutorialLevel.NeedToMoveDown ? 0.0f : 3.0f)
      .OnComplete([overlay] {
        if (overlay) overlay->SetActive(false);
      });
}

void Tutorial::Stop() {
  Unsubscribe();
  IsRunning = false;
  sequence.Kill();
  if (tutorialPanel) engine::Tweens::Kill(tutorialPanel.Get());
  HideFinger();
  mainService.Reset();
  if (!IsDestroyRequested() && gameObject().activeSelf()) gameObject().SetActive(false);
}

void Tutorial::Unsubscribe() {
  // Token 0 means no subscription, so repeated calls from a restart, the last line, Stop and
  // OnDestroy do no harm.
  if (subscription_ != 0) GameEvents::OnCompleteLine.Unsubscribe(subscription_);
  subscription_ = 0;
}

void Tutorial::RemapReferences(const engine::CloneMap& map) {
  map.Remap(text);
  map.Remap(tutorialFinger);
  map.Remap(startGlow);
  map.Remap(tutorialPanel);
}

}  // namespace board
