#include "progression/liveops/RaceSystemProgressElement.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/liveops/RaceParticipant.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"

namespace progression::Tessivar {
namespace {

using shell::SceneKit;

engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

engine::Label& Text(engine::World& world, const char* name, engine::Transform& parent, engine::Vector2 at,
                    engine::Vector2 size, float fontSize) {
  engine::Label& label = SceneKit::Text(world, name, parent, "", at);
  Rect(label).SetSizeDelta(size);
  label.SetFontSize(fontSize);
  label.SetBold(true);
  label.SetColor({0.12f, 0.16f, 0.34f, 1});
  label.raycastTarget = false;
  return label;
}

constexpr float TrackWidth = 560;

}  // namespace

RaceSystemProgressElement& RaceSystemProgressElement::BuildTemplate(engine::World& world,
                                                                    engine::Transform& parent, bool player) {
  engine::Image& back =
      SceneKit::Picture(world, player ? "PlayerRow" : "ParticipantRow", parent, {1040, 170});
  back.SetColor(player ? engine::Color{1, 0.93f, 0.6f, 1} : engine::Color{1, 1, 1, 0.95f});
  back.raycastTarget = false;
  auto& row = back.gameObject().AddComponent<RaceSystemProgressElement>();
  row._textRank = &Text(world, "Rank", back.transform(), {-470, 0}, {80, 80}, 56);
  engine::Image& flag = SceneKit::Picture(world, "Flag", back.transform(), {70, 70});
  flag.raycastTarget = false;
  Rect(flag).SetAnchoredPosition({-385, 30});
  row._countryFlag = &flag;
  row._textName = &Text(world, "Name", back.transform(), {-330, -40}, {200, 60}, 40);
  engine::Image& track = SceneKit::Picture(world, "Track", back.transform(), {TrackWidth, 24});
  track.SetColor({0.3f, 0.33f, 0.48f, 0.8f});
  track.raycastTarget = false;
  Rect(track).SetAnchoredPosition({110, -20});
  row._sliderParent = &Rect(track);
  engine::Image& icon = SceneKit::Picture(world, "PlayerIcon", track.transform(), {70, 70});
  icon.SetSprite(player ? "avatar_man" : "user");
  icon.raycastTarget = false;
  row._playerIconParent = &Rect(icon);
  engine::Image& bubble = SceneKit::Picture(world, "Bubble", icon.transform(), {110, 64});
  bubble.SetColor({0.2f, 0.7f, 0.3f, 1});
  bubble.raycastTarget = false;
  Rect(bubble).SetAnchoredPosition({0, 62});
  row._textBubble = &bubble.transform();
  row._textScore = &Text(world, "Score", bubble.transform(), {}, {100, 56}, 40);
  row._textScore->SetColor(engine::Color::white());
  const engine::Color medals[] = {{1, 0.84f, 0.1f, 1}, {0.78f, 0.8f, 0.82f, 1}, {0.8f, 0.52f, 0.3f, 1}};
  for (int i = 0; i < 3; ++i) {
    engine::Image& medal =
        SceneKit::Picture(world, "Medal" + std::to_string(i + 1), back.transform(), {90, 90});
    medal.SetSprite("trophy");
    medal.SetColor(medals[i]);
    medal.raycastTarget = false;
    Rect(medal).SetAnchoredPosition({460, 0});
    medal.gameObject().SetActive(false);
    row.Medals.emplace_back(&medal.gameObject());
  }
  SceneKit::Hidden(back.gameObject());
  return row;
}

float RaceSystemProgressElement::IconX(float progress) const {
  const float w = _sliderParent ? _sliderParent->sizeDelta().x : TrackWidth;
  const float o = XPositionOffset;
  return (o - w / 2) + std::clamp(progress, 0.0f, 1.0f) * (w - 2 * o);
}

void RaceSystemProgressElement::Init(const RaceParticipant& participant) {
  // The player's saved name is the English "YOU"; the row says it in the player's language.
  if (_textName)
    _textName->SetText(participant.isPlayer ? shell::SceneServices::Translate("Race.you") : participant.name);
  for (auto& medal : Medals)
    if (medal) medal->SetActive(false);
}

void RaceSystemProgressElement::FillInSprite(const std::string& sprite) {
  if (_countryFlag) _countryFlag->SetSprite(sprite);
}

void RaceSystemProgressElement::SetPosition(float percentage, float time) {
  if (!_playerIconParent) return;
  const engine::Vector2 at = _playerIconParent->anchoredPosition();
  if (time <= 0) {
    _playerIconParent->SetAnchoredPosition({IconX(percentage), at.y});
    return;
  }
  engine::DoAnchorPos(*_playerIconParent, {IconX(percentage), at.y}, time).SetEase(engine::Ease::InOutBack);
}

void RaceSystemProgressElement::ShowMedal(int rank) {
  for (std::size_t i = 0; i < Medals.size(); ++i)
    if (Medals[i] && static_cast<int>(i) != rank) Medals[i]->SetActive(false);
  if (rank < 0 || rank >= static_cast<int>(Medals.size()) || !Medals[static_cast<std::size_t>(rank)]) return;
  engine::GameObject& medal = *Medals[static_cast<std::size_t>(rank)];
  medal.SetActive(true);
  medal.transform().SetLocalScale(engine::Vector3::zero());
  engine::DoScale(medal.transform(), 1.0f, MedalSeconds).SetEase(engine::Ease::InOutBounce);
}

void RaceSystemProgressElement::LoadProgress(float progress, int rank) {
  if (_textBubble) _textBubble->SetLocalScale(engine::Vector3::zero());
  SetPosition(progress, 0);
  ShowMedal(rank);
}

void RaceSystemProgressElement::SetProgress(float progress, int score, int rank) {
  // A row off the screen takes its step when it is shown again.
  if (!isActiveAndEnabled()) {
    _pending = Step{progress, score, rank};
    return;
  }
  _pending.reset();
  StartRoutine(Advance(progress, score, rank));
}

void RaceSystemProgressElement::OnEnable() {
  if (!_pending) return;
  const Step step = *_pending;
  _pending.reset();
  StartRoutine(Advance(step.progress, step.score, step.rank));
}

engine::Routine RaceSystemProgressElement::Advance(float progress, int score, int rank) {
  if (_textBubble) _textBubble->SetLocalScale(engine::Vector3::zero());
  if (std::fabs(progress) < 1e-6f) {
    if (_textScore) _textScore->SetText("");
    SetPosition(0, 0);
    for (auto& medal : Medals)
      if (medal) medal->SetActive(false);
    co_return;
  }
  co_await engine::Wait(0.5f);
  if (_textScore) _textScore->SetText("+" + std::to_string(score));
  if (_playerIconParent) engine::Tweens::Kill(_playerIconParent.Get());
  if (_textBubble) engine::DoScale(*_textBubble, 1.0f, MoveSeconds);
  SetPosition(progress, MoveSeconds);
  co_await engine::Wait(MoveSeconds);
  ShowMedal(rank);
  co_await engine::Wait(1.25f);
  if (_textBubble) engine::DoScale(*_textBubble, 0.0f, MoveSeconds);
}

void RaceSystemProgressElement::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_textName);
  map.Remap(_textRank);
  map.Remap(_textScore);
  map.Remap(_textBubble);
  map.Remap(_countryFlag);
  map.Remap(_playerIconParent);
  map.Remap(_sliderParent);
  for (auto& medal : Medals) map.Remap(medal);
}

}  // namespace progression::Tessivar
