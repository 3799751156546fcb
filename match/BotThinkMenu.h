#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class CanvasGroup;
class CloneMap;
class GameObject;
class Image;
class Transform;
class World;
}  // namespace engine

namespace match {

// The overlay the bot shows while it decides whether to block the human's
// Divide or Steal. States:
//   hidden -> thinking (fades in over 0.3 s; after 0.3 s the bar drains)
//   thinking -> blocked panel (fades in over 0.5 s, shown 1.5 s) -> hidden
//   thinking -> hidden, when the bot lets the move pass
// Show(isBlocked) runs the whole decision (2.3 s, 3.8 s when blocked); Show()
// opens it for an answer that comes from elsewhere, and ShowBlock closes it.
class BotThinkMenu : public engine::Component {
 public:
  static constexpr float FadeInSeconds = 0.3f;
  static constexpr float DrainSeconds = 2.0f;
  // Open without an end of its own: the bar takes longer, as the answer may.
  static constexpr float OpenDrainSeconds = 5.0f;
  static constexpr float BlockedFadeSeconds = 0.5f;
  static constexpr float BlockedSeconds = 1.5f;

  engine::Ref<engine::CanvasGroup> thisCanvasGroup;
  engine::Ref<engine::Image> filler;
  engine::Ref<engine::GameObject> botThinkPanel;
  engine::Ref<engine::CanvasGroup> botBlockedPanel;

  // Built hidden under `canvas`.
  static BotThinkMenu& Build(engine::World& world, engine::Transform& canvas);

  engine::Routine Show(bool isBlocked);
  void Show();
  engine::Routine ShowBlock(bool isBlocked);

  bool IsShown() const;
  bool ShowsBlocked() const;

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Open(float drainSeconds);
  engine::Routine AnnounceBlock();
  void Close();
};

}  // namespace match
