#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CloneMap;
class Label;
class Transform;
}  // namespace engine

namespace online {

// The searching window: a turning spinner, a cancel button and a 5 s countdown
// in real time (5, 4, 3, 2, 1, 0, then the text hides). The search takes 3 s, so the
// Ready window normally replaces it on 3 or 2.
class ConnectWindow : public engine::Component {
 public:
  static constexpr float CountdownSeconds = 5.0f;
  static constexpr float SpinSeconds = 4.0f;

  engine::Ref<engine::Transform> loading;
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::Button> cancelBtn;

  void StartCountdown();
  const std::string& Pattern() const { return _pattern; }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void WriteSeconds(int seconds);

  std::string _pattern;
  engine::Tween _tween;
  engine::Tween _spin;
  int _shown = -1;
};

}  // namespace online
