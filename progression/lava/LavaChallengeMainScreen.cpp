#include "progression/lava/LavaChallengeMainScreen.h"

#include <algorithm>
#include <string>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/lava/LavaChallengePlayerIcon.h"
#include "progression/lava/LavaChallengePool.h"
#include "progression/rules/LavaChallengeRules.h"

namespace progression::LavaChallenge {
namespace {

using Rules = LavaChallengeRules;
using PlayerIcon::LavaChallengePlayerIcon;

constexpr float PlayerScale = 1.3f;
constexpr int CrowdAtStart = 20;

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

int LavaChallengeMainScreen::GetPlayerCountForLevel(int level) { return Rules::PlayersLeft(level); }

void LavaChallengeMainScreen::Init() {
  if (LavaChallengeMgr::Agent) _pool = LavaChallengeMgr::Agent->ChallengePool;
  currentLevel = LavaChallengeMgr::GetLavaChallengeLevel();
  const engine::Ref<LavaChallengeMainScreen> self(this);
  if (_show == 0) {
    _show = LavaChallengeMgr::onShowLavaMainMenu.Subscribe([self] {
      if (self) self->Show();
    });
    _reset = LavaChallengeMgr::onLavaChallengeReset.Subscribe([self] {
      if (self) self->ClearTower();
    });
  }
  if (startBtn) {
    startBtn->onClick.RemoveAllListeners();
    startBtn->onClick.AddListener([] { LavaChallengeMgr::onCloseLavaChallenge.Raise(); });
  }
  if (closeBtn) {
    closeBtn->onClick.RemoveAllListeners();
    closeBtn->onClick.AddListener([self] {
      if (!self) return;
      if (self->failImg) self->failImg->gameObject().SetActive(false);
      SetShown(self->closeBtn, false);
      LavaChallengeMgr::ResetLavaChallengeLevel();
      if (LavaChallengeMgr::Agent) LavaChallengeMgr::Agent->OnCloseLavaChallenge();
    });
  }
  SetShown(closeBtn, false);
}

void LavaChallengeMainScreen::OnDisable() { engine::Tweens::Kill(&transform()); }

void LavaChallengeMainScreen::OnDestroy() {
  LavaChallengeMgr::onShowLavaMainMenu.Unsubscribe(_show);
  LavaChallengeMgr::onLavaChallengeReset.Unsubscribe(_reset);
  if (startBtn) startBtn->onClick.RemoveAllListeners();
  if (closeBtn) closeBtn->onClick.RemoveAllListeners();
}

void LavaChallengeMainScreen::Show() {
  const int level = LavaChallengeMgr::GetLavaChallengeLevel();
  const bool failed = LavaChallengeMgr::Agent && LavaChallengeMgr::Agent->isFail;
  gameObject().SetActive(true);
  SetShown(startBtn, false);
  if (topRibbon) {
    topRibbon->SetAnchoredPosition({0, RibbonHiddenY});
    engine::DoAnchorPosY(*topRibbon, RibbonShownY, 0.5f);
  }
  if (levelsPassed) levelsPassed->SetText(std::to_string(level) + "/" + std::to_string(Rules::Levels));
  if (_icons.empty()) CreateIcons();
  if (level == 0 || level == currentLevel) SetShown(startBtn, !failed);
  if (currentLevel < level) {
    if (failed)
      PlayFailure(level);
    else
      PlayProgression(level);
  }
  currentLevel = level;
  // A lost last round is a lost run: it ends on the failure, not on the winners' screen.
  if (Rules::IsOver(currentLevel) && !failed) StartRoutine(HandOver());
  // One timer per screen: a second showing replaces the first one's.
  StopRoutine(_runTimer);
  _runTimer = StartRoutine(RunTimer());
  if (playersLeft) playersLeft->SetText(std::to_string(GetPlayerCountForLevel(level)) + "/100");
}

engine::Vector3 LavaChallengeMainScreen::PivotOf(int level) const {
  if (LevelPivots.empty()) return {};
  const auto at = static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(LevelPivots.size()) - 1));
  return LevelPivots[at] ? LevelPivots[at]->localPosition() : engine::Vector3{};
}

engine::Vector3 LavaChallengeMainScreen::Spread(engine::Vector3 at, std::size_t index) const {
  return at +
         engine::Vector3{engine::Random::Range(-SpreadX, SpreadX), CrowdStepY * static_cast<float>(index), 0};
}

void LavaChallengeMainScreen::CreateIcons() {
  const int count = CrowdAtStart - 2 * LavaChallengeMgr::GetLavaChallengeLevel();
  if (count <= 0 || !_pool) return;
  engine::Transform* parent = crowdRoot ? crowdRoot.Get() : &transform();
  const engine::Vector3 pivot = PivotOf(currentLevel);
  for (int i = 0; i < count; ++i) {
    LavaChallengePlayerIcon* icon = _pool->GetLavaChallengePlayerIcon();
    if (icon == nullptr) break;
    engine::Transform& t = icon->transform();
    t.SetParent(parent, false);
    if (i == 0) {
      t.SetLocalPosition(pivot);
      t.SetLocalScale({PlayerScale, PlayerScale, PlayerScale});
      icon->Load(AvatarSelectMgr::GetSelectedAvatar(), AvatarSelectMgr::GetSelectedFrame(), 0);
    } else {
      t.SetLocalPosition(Spread(pivot, static_cast<std::size_t>(i)));
      t.SetLocalScale({1, 1, 1});
      icon->Load(-1, -1, 0);
    }
    t.SetLocalRotation(engine::Quaternion::identity());
    icon->gameObject().SetActive(true);
    _icons.emplace_back(*icon);
  }
  if (!_icons.empty() && _icons.front()) _icons.front()->transform().SetAsLastSibling();
}

void LavaChallengeMainScreen::ClearTower() {
  for (const auto& icon : _icons) {
    if (!icon) continue;
    engine::Tweens::Kill(&icon->transform());
    if (_pool) _pool->ReturnLavaChallengePlayerIcon(icon.Get());
  }
  _icons.clear();
  currentLevel = 0;
  if (failImg) failImg->gameObject().SetActive(false);
}

LavaChallengePlayerIcon* LavaChallengeMainScreen::TakeRandomOther() {
  if (_icons.size() < 2) return nullptr;
  const auto at = static_cast<std::size_t>(engine::Random::Range(1, static_cast<int>(_icons.size())));
  LavaChallengePlayerIcon* icon = _icons[at].Get();
  _icons.erase(_icons.begin() + static_cast<std::ptrdiff_t>(at));
  return icon;
}

void LavaChallengeMainScreen::PlayProgression(int level) {
  for (const auto& icon : _icons)
    if (icon) icon->gameObject().SetActive(true);
  for (int lavaPoint = 0; lavaPoint < 2; ++lavaPoint) {
    if (LavaChallengePlayerIcon* dropped = TakeRandomOther()) DropIntoLava(*dropped, lavaPoint);
  }
  Climb(level, true, 0);
}

void LavaChallengeMainScreen::PlayFailure(int level) {
  if (_icons.size() < 2) return;
  if (LavaChallengePlayerIcon* dropped = TakeRandomOther()) DropIntoLava(*dropped, 0);
  if (_icons.front()) DropIntoLava(*_icons.front(), 1);
  Climb(level, true, 1);
  StartRoutine(ShowFailure());
}

void LavaChallengeMainScreen::DropIntoLava(LavaChallengePlayerIcon& icon, int lavaPoint) {
  engine::Transform& t = icon.transform();
  engine::Vector3 target = t.localPosition();
  if (!LosePivots.empty()) {
    const auto at = static_cast<std::size_t>(std::min(lavaPoint, static_cast<int>(LosePivots.size()) - 1));
    if (LosePivots[at]) target = LosePivots[at]->localPosition();
  }
  // A climb still under way would pull it back onto the tower.
  engine::Tweens::Kill(&t);
  const auto tilt = static_cast<float>(engine::Random::Range(-25, 25));
  engine::DoLocalRotate(t, {0, 0, tilt}, 0.5f).SetDelay(0.5f);
  const engine::Ref<LavaChallengePlayerIcon> dropped(&icon);
  const engine::Ref<LavaChallengeMainScreen> self(this);
  engine::DoLocalJump(t, target, JumpHeight, 1, 1.0f)
      .SetDelay(0.5f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([dropped, self, target] {
        if (self && self->LavaParticles) {
          engine::Transform* parent = self->crowdRoot ? self->crowdRoot.Get() : &self->transform();
          engine::GameObject& splash = self->world().Instantiate(*self->LavaParticles, parent);
          splash.transform().SetLocalPosition(target);
          splash.transform().SetLocalScale({0.4f, 0.4f, 0.4f});
          splash.SetActive(true);
          const engine::Ref<engine::GameObject> made(&splash);
          engine::DoScale(splash.transform(), 1.4f, 0.6f).SetEase(engine::Ease::OutBack);
          if (auto* flame = splash.GetComponent<engine::Image>())
            engine::DoFade(*flame, 0, 1.0f).SetDelay(1.0f);
          engine::Tweens::DelayedCall(2.0f, [made] {
            if (made) engine::Destroy(*made);
          });
        }
        if (!dropped) return;
        const auto pool = self ? self->_pool : engine::Ref<LavaChallengePool>();
        auto back = [dropped, pool] {
          if (!dropped) return;
          if (dropped->Group) dropped->Group->SetAlpha(1);
          if (pool) pool->ReturnLavaChallengePlayerIcon(dropped.Get());
        };
        if (dropped->Group)
          engine::DoFade(*dropped->Group, 0, 1.0f).OnComplete(back);
        else
          back();
      });
}

void LavaChallengeMainScreen::Squash(engine::Transform& t, float delay) {
  engine::DoScale(t, engine::Vector3{-0.5f * scaleOffsetWhenJump, scaleOffsetWhenJump, 0}, 0.25f)
      .SetRelative()
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetDelay(delay);
}

void LavaChallengeMainScreen::Climb(int level, bool randomOffsets, std::size_t from) {
  const engine::Vector3 pivot = PivotOf(level);
  for (std::size_t i = from; i < _icons.size(); ++i) {
    if (!_icons[i]) continue;
    engine::Transform& t = _icons[i]->transform();
    engine::Tweens::Kill(&t);
    if (i == 0) {
      t.SetLocalScale({PlayerScale, PlayerScale, PlayerScale});
      Squash(t, 0);
      engine::DoLocalJump(t, pivot, JumpHeight, 1, 0.5f);
      if (!Rules::IsOver(level)) {
        const engine::Ref<engine::Button> start = startBtn;
        Invoke([start] { SetShown(start, true); }, 1.0f);
      }
      continue;
    }
    t.SetLocalScale({1, 1, 1});
    const float delay = 0.5f + 0.05f * static_cast<float>(i);
    Squash(t, delay);
    engine::DoLocalJump(t, randomOffsets ? Spread(pivot, i) : pivot, JumpHeight, 1, 0.5f)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutSine);
  }
}

engine::Routine LavaChallengeMainScreen::ShowFailure() {
  co_await engine::Wait(3.0f);
  if (failImg) {
    failImg->gameObject().SetActive(true);
    failImg->SetLocalScale({0, 0, 0});
    engine::DoScale(*failImg, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
  }
  SetShown(closeBtn, true);
}

engine::Routine LavaChallengeMainScreen::HandOver() {
  co_await engine::Wait(2.0f);
  gameObject().SetActive(false);
  LavaChallengeMgr::onLavaChallengeFinished.Raise(GetPlayerCountForLevel(Rules::Levels));
}

engine::Routine LavaChallengeMainScreen::RunTimer() {
  co_await engine::Wait(1.0f);
  for (;;) {
    const LavaChallengeMgr* mgr = LavaChallengeMgr::Agent.Get();
    const std::int64_t start = mgr ? mgr->LastLavaStarted : 0;
    const std::int64_t now = LavaChallengeMgr::NowTicks();
    if (timerText) timerText->SetText(Rules::MinutesSeconds(Rules::RunTimeLeft(start, now)));
    if (Rules::IsTimedOut(start, now) && !Rules::IsOver(LavaChallengeMgr::GetLavaChallengeLevel())) {
      LavaChallengeMgr::ResetLavaChallengeLevel();
      LavaChallengeMgr::onCloseLavaChallenge.Raise();
      co_return;
    }
    co_await engine::Wait(1.0f);
  }
}

}  // namespace progression::LavaChallenge
