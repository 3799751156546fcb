#include "online/StatsVisual.h"

#include <algorithm>
#include <cstddef>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/OnlineStrike.h"
#include "online/RatingMgr.h"

namespace online {
namespace {

// The sprite at `index`, capped at the last one; nothing for an empty list.
const std::string* Capped(const std::vector<std::string>& sprites, int index) {
  if (sprites.empty()) return nullptr;
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(sprites.size()) - 1));
  return &sprites[at];
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::string* sprite) {
  if (image && sprite) image->SetSprite(*sprite);
}

}  // namespace

void StatsVisual::Apply(const RatingTransition& transition) {
  StopRoutine(playRoutine);
  playRoutine = {};
  if (transition.Animate) {
    playRoutine = StartRoutine(PlayTransition(transition.From, transition.To));
  } else {
    SetInstant(transition.To);
  }
}

void StatsVisual::SetInstant(const RatingState& state) {
  ApplyVisuals(state);
  progressTween.Kill();
  if (progressImg) progressImg->SetFillAmount(state.Fill);
}

engine::Routine StatsVisual::PlayTransition(RatingState from, RatingState to) {
  if (to.Rank < from.Rank || to.TotalPoints == from.TotalPoints) {
    SetInstant(to);
    co_return;
  }
  const bool decreasing = to.TotalPoints < from.TotalPoints;
  const int direction = decreasing ? -1 : 1;
  for (int total = from.TotalPoints + direction;; total += direction) {
    const RatingState step = RatingState::FromPoints(total);
    if (!decreasing && step.PointsInLevel == 0) {
      co_await LevelUp(step);
    } else if (decreasing && step.Rank == from.Rank &&
               step.PointsInLevel == RatingState::PointsPerLevel - 1) {
      co_await LevelDown(step);
    } else {
      co_await Point(step);
    }
    if (total == to.TotalPoints) break;
  }
  playRoutine = {};
}

engine::Routine StatsVisual::LevelUp(RatingState state) {
  co_await Fill(CurrentFill(), 1.0f, 0.2f);
  co_await engine::DoScale(transform(), 0.0f, 0.25f).SetEase(engine::Ease::InBack);
  ApplyVisuals(state);
  progressTween.Kill();
  if (progressImg) progressImg->SetFillAmount(0.0f);
  co_await engine::DoScale(transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
}

engine::Routine StatsVisual::LevelDown(RatingState state) {
  ApplyVisuals(state);
  const float current = CurrentFill();
  co_await Fill(current == 0.0f ? 1.0f : current, state.Fill, 0.25f);
}

engine::Routine StatsVisual::Point(RatingState state) {
  ApplyVisuals(state);
  co_await Fill(CurrentFill(), state.Fill, 0.25f);
}

engine::Tween StatsVisual::Fill(float from, float to, float duration) {
  progressTween.Kill();
  engine::Ref<engine::Image> image = progressImg;
  float value = from;
  progressTween = engine::Tweens::To<float>([value] { return value; },
                                            [image](float v) {
                                              if (image) image->SetFillAmount(v);
                                            },
                                            to, duration);
  if (image) image->SetFillAmount(from);
  return progressTween;
}

float StatsVisual::CurrentFill() const { return progressImg ? progressImg->fillAmount() : _shown.Fill; }

void StatsVisual::ApplyVisuals(const RatingState& state) {
  _shown = state;
  SetSprite(frameImg, Capped(frameSprites, state.Rank));
  SetSprite(chessImg, Capped(chessSprites, state.Rank));
  SetSprite(backImg, Capped(backSprites, state.LevelInRank));
  const int frames = static_cast<int>(frameSprites.size());
  const int stone = state.Rank - frames;
  const bool stoneShown =
      !frameSprites.empty() && stone >= 0 && stone < static_cast<int>(stoneSprites.size());
  if (stoneImg) {
    stoneImg->gameObject().SetActive(stoneShown);
    if (stoneShown) stoneImg->SetSprite(stoneSprites[static_cast<std::size_t>(stone)]);
  }
  if (ratingText) ratingText->SetText(state.FullName());
  if (strike) strike->UpdateStreak(RatingMgr::winStreak);
}

void StatsVisual::Update() {
  if (!debugKeys) return;
  const engine::Input& input = engine::Input::Current();
  if (input.GetKeyDown(engine::KeyCode::DownArrow)) {
    Apply(RatingMgr::ApplyLossWithTransition(RatingMgr::PlayerElo() + engine::Random::Range(-100, 100)));
  } else if (input.GetKeyDown(engine::KeyCode::UpArrow)) {
    const int elo = RatingMgr::PlayerElo() + engine::Random::Range(-100, 100);
    Apply(RatingMgr::ApplyWinWithTransition(elo, RatingMgr::TotalPoints() + engine::Random::Range(-3, 3)));
  }
}

void StatsVisual::RemapReferences(const engine::CloneMap& map) {
  map.Remap(frameImg);
  map.Remap(chessImg);
  map.Remap(backImg);
  map.Remap(stoneImg);
  map.Remap(progressImg);
  map.Remap(ratingText);
  map.Remap(strike);
}

}  // namespace online
