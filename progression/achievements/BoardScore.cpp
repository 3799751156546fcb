/*
 * Builds and drives a score label, a rank label and a flying star. Switching the object on
 * requests the leaderboard; the answer goes through CheckBoard to ShowRank, which fades the rank
 * in. Scores take a separate path: SetScore plays the star sequence and ends in UpdateScore, which
 * writes the text. The platform's answer and the sequence's end both arrive later, so their
 * callbacks hold a Ref and do nothing once the component is gone.
 */
#include "progression/achievements/BoardScore.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/GameServices.h"
#include "progression/WorldTweens.h"
#include "progression/achievements/CloudLeaderBoardMgr.h"
#include "shell/SceneKit.h"

namespace progression {

BoardScore& BoardScore::Build(engine::World& world, engine::Transform& parent) {
  using shell::SceneKit;
  // Switched on once wired: enabling it asks for the rank.
  engine::GameObject& root = SceneKit::Hidden(SceneKit::Panel(world, "BoardScore", parent, {600, 200}));
  auto& score = root.AddComponent<BoardScore>();
  // Empty until a score is counted in: nothing in the game sets one yet, and a bare
  // "0.00" under the board's title would read as the player's own number.
  score.scoreTxt = &SceneKit::Text(world, "Score", root.transform(), "", {0, 40});
  engine::GameObject& rank = SceneKit::Panel(world, "Rank", root.transform(), {600, 80});
  static_cast<engine::RectTransform&>(rank.transform()).SetAnchoredPosition({0, -50});
  score.canvasGroup = &rank.AddComponent<engine::CanvasGroup>();
  score.canvasGroup->SetAlpha(0);
  score.rankTxt = &SceneKit::Text(world, "RankText", rank.transform(), "");
  engine::Image& star = SceneKit::Picture(world, "Star", root.transform(), {80, 80});
  star.SetSprite("star");
  score.starRect = static_cast<engine::RectTransform*>(&star.transform());
  // The star's goal is the score label itself.
  score.targetPos = &score.scoreTxt->transform();
  score.starVfx = &world.CreateObject("StarVfx", &root.transform()).AddComponent<engine::ParticleSystem>();
  star.gameObject().SetActive(false);
  root.SetActive(true);
  return score;
}

void BoardScore::OnEnable() {
  const engine::Ref<BoardScore> self(this);
  platform::GameServices::Instance().LoadScores(
      CloudLeaderBoardMgr::BoardLeaderboard, [self](const std::vector<platform::LeaderboardScore>& scores) {
        if (self) self->CheckBoard(scores);
      });
}

// A player who isn't in the list changes nothing: the rank stays faded out, or an earlier one
// stays on show.
void BoardScore::CheckBoard(const std::vector<platform::LeaderboardScore>& scores) {
  const std::string& me = platform::GameServices::Instance().UserId();
  for (const auto& score : scores) {
    if (score.userId == me) ShowRank(score.rank);
  }
}

void BoardScore::ShowRank(int rank) {
  if (rankTxt) rankTxt->SetText(std::to_string(rank));
  if (!canvasGroup) return;
  // Back to zero first, so a rank that is already visible fades in anew with its new number.
  canvasGroup->SetAlpha(0);
  engine::DoFade(*canvasGroup, 1, 0.5f);
}

void BoardScore::SetScore(float score) {
  if (!starRect) {
    UpdateScore(score);
    return;
  }
  engine::RectTransform& star = *starRect;
  star.gameObject().SetActive(true);
  star.SetLocalScale({0, 0, 0});
  // The goal is read once, at the call, so the star doesn't follow a label that moves later. With
  // no goal set it stays where it is.
  const engine::Vector3 target = targetPos ? targetPos->position() : star.position();
  const engine::Ref<BoardScore> self(this);
  TweensOf(*this)
      .CreateSequence()
      .Append(engine::DoScale(star, 4.0f, 0.5f))
      .AppendInterval(0.5f)
      .Append(engine::DoMove(star, target, 0.5f))
      .Join(engine::DoScale(star, 1.0f, 0.5f))
      .AppendCallback([self, score] {
        if (!self) return;
        if (self->starVfx) self->starVfx->Play(true);
        if (self->starRect) self->starRect->gameObject().SetActive(false);
        self->UpdateScore(score);
      })
      .SetTarget(*this);
}

// Two decimals are always written, so 12.5 reads 12.50.
void BoardScore::UpdateScore(float score) {
  if (scoreTxt) scoreTxt->SetText(engine::NumberFormat::ToString(static_cast<double>(score), "0.00"));
}

}  // namespace progression
