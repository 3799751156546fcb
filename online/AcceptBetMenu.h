#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CloneMap;
class GameObject;
class Label;
}  // namespace engine

namespace online {

// The joiner's stake popup: the host's stake, accept (only with the cash for it)
// or decline.
class AcceptBetMenu : public engine::Component {
 public:
  engine::Ref<engine::Button> acceptBtn;
  engine::Ref<engine::Button> declineBtn;
  engine::Ref<engine::GameObject> notEnoughMoney;
  engine::Ref<engine::Label> stakeText;

  void Init();
  void Show(std::int64_t stake, std::function<void()> acceptAction, std::function<void()> declineAction);
  void Hide();

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void OnOffer(int stake);
  engine::EventToken _offerToken = 0;
};

}  // namespace online
