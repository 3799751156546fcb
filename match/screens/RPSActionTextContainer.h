/*
 * Declares the banner component with its translation keys, colours and the methods that switch
 * between its states, all of which except Hide lead to the private Set.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
class Image;
class Label;
}  // namespace engine

namespace match {

// The banner over the first-move game: what the throw means, then its result.
class RPSActionTextContainer : public engine::Component {
 public:
  // These are lookup keys for the translator, not text to display.
  static constexpr const char* WinnerGoesFirstKey = "Rps.winnergoesfirst";
  static constexpr const char* DrawKey = "Rps.draw";
  static constexpr const char* YouGoFirstKey = "Rps.yougofirst";
  static constexpr const char* OpponentGoesFirstKey = "Rps.opponentgoesfirst";

  // Used both for the opening message and for a draw; only a decided game changes the colour.
  engine::Color initColor = engine::Color::FromBytes(58, 52, 96);
  engine::Color winColor = engine::Color::FromBytes(47, 174, 79);
  engine::Color loseColor = engine::Color::FromBytes(224, 56, 70);
  // Either reference may be empty: Set skips the part that is not there.
  engine::Ref<engine::Label> actionText;
  engine::Ref<engine::Image> container;

  void Init();
  void ShowDraw();
  void ShowWin();
  void ShowLose();
  void Hide();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Set(engine::Color color, const char* key);
};

}  // namespace match
