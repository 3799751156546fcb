#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace progression::Tessivar {

struct RaceParticipant;

// One participant's row of the race: name, flag, rank, an icon moving along
// a track with its progress, the bubble with the last gain and the rank's medal.
class RaceSystemProgressElement : public engine::Component {
 public:
  static constexpr float XPositionOffset = 10;
  static constexpr float MoveSeconds = 0.2f;
  static constexpr float MedalSeconds = 0.4f;

  engine::Ref<engine::Label> _textName;
  engine::Ref<engine::Label> _textRank;
  engine::Ref<engine::Label> _textScore;
  engine::Ref<engine::Transform> _textBubble;
  engine::Ref<engine::Image> _countryFlag;
  engine::Ref<engine::RectTransform> _playerIconParent;
  engine::Ref<engine::RectTransform> _sliderParent;
  std::vector<engine::Ref<engine::GameObject>> Medals;

  // A row template, off, under `parent`; the player's row is drawn in its own colour.
  static RaceSystemProgressElement& BuildTemplate(engine::World& world, engine::Transform& parent,
                                                  bool player);

  void Init(const RaceParticipant& participant);
  void LoadProgress(float progress, int rank);
  void SetProgress(float progress, int score, int rank);
  void SetPosition(float percentage, float time);
  void FillInSprite(const std::string& sprite);
  float IconX(float progress) const;

  void OnEnable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  struct Step {
    float progress = 0;
    int score = 0;
    int rank = 0;
  };
  void ShowMedal(int rank);
  engine::Routine Advance(float progress, int score, int rank);

  // A step taken while the row was off: shown once it is on.
  std::optional<Step> _pending;
};

}  // namespace progression::Tessivar
