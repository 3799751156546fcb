/*
 * Shows a bonus as world text that rises and fades, with the piece's name below it in the old
 * system. SetExtraScore starts one move on the transform and a delayed fade on each text it shows.
 * It does not hide the object afterwards: the caller places it first, waits, then deactivates it
 * for reuse.
 */
#include "match/ExtraScore.h"

#include <array>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "match/TextMeshFade.h"
#include "shell/localisation/Localization.h"

namespace match {

std::string ExtraScore::KindKey(int chessType) {
  static constexpr std::array<const char*, 5> kNames = {"knight", "rook", "bishop", "queen", "king"};
  // An index outside the table, such as -1 or 5, gives the bare prefix instead of reading past the
  // array.
  if (chessType < 0 || chessType >= static_cast<int>(kNames.size())) return "Chess.";
  return std::string("Chess.") + kNames[static_cast<std::size_t>(chessType)];
}

void ExtraScore::SetExtraScore(int chessType, int score, bool isNewChesSystem) {
  // The move is relative, 3 units up from where the object stands now, so its position must be set
  // before this call.
  engine::DoMoveY(transform(), 3.0f, 0.5f).SetRelative();
  if (extraScoreText) {
    extraScoreText->SetText("+" + std::to_string(score) + "%");
    extraScoreText->gameObject().SetActive(true);
    FadeOutLater(*extraScoreText);
  }
  if (!extraText) return;
  if (isNewChesSystem) {
    // A reused object may still have its name text active from an earlier call.
    extraText->gameObject().SetActive(false);
    return;
  }
  extraText->gameObject().SetActive(true);
  FadeOutLater(*extraText);
  // Higher kinds get larger names: knight 0 gives 1.0, queen 3 gives 2.5 and king 4 gives 3.0.
  const float scale = static_cast<float>(chessType) * 0.5f + 1.0f;
  extraText->transform().SetLocalScale({scale, scale, scale});
  extraText->SetText(shell::Localization::GetTranslation(KindKey(chessType)));
}

void ExtraScore::FadeOutLater(engine::TextMesh& text) {
  // A pooled text may still be fading from its last flight.
  engine::Tweens::Kill(&text);
  // The last fade left the alpha at 0, so without this reset a reused text would stay invisible.
  SetTextAlpha(text, 1.0f);
  DoTextFade(text, 0.0f, FadeSeconds).SetDelay(FadeDelaySeconds);
}

ExtraScore& ExtraScore::Build(engine::World& world, engine::Transform* parent) {
  engine::GameObject& object = world.CreateObject("ExtraScore", parent);
  auto& extra = object.AddComponent<ExtraScore>();
  engine::GameObject& score = world.CreateObject("Score", &object.transform());
  auto& scoreText = score.AddComponent<engine::TextMesh>();
  scoreText.SetCharacterSize(0.05f);
  scoreText.SetFontSize(40);
  scoreText.SetColor({1.0f, 0.85f, 0.2f, 1.0f});
  engine::GameObject& kind = world.CreateObject("Kind", &object.transform());
  kind.transform().SetLocalPosition({0.0f, -0.6f, 0.0f});
  auto& kindText = kind.AddComponent<engine::TextMesh>();
  kindText.SetCharacterSize(0.03f);
  kindText.SetFontSize(30);
  extra.extraScoreText = &scoreText;
  extra.extraText = &kindText;
  return extra;
}

void ExtraScore::RemapReferences(const engine::CloneMap& map) {
  map.Remap(extraScoreText);
  map.Remap(extraText);
}

}  // namespace match
