#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Label;
class World;
}  // namespace engine

namespace platform {

class PublisherSdk;

// The SDK's in-game overlays: the "Advertisement" panel with its countdown
// and close button, the banner, the purchase confirmation with Buy and
// Cancel, and the privacy screen. They only show the SDK's state and pass
// the player's clicks back to it.
class SdkOverlays : public engine::Component {
 public:
  static constexpr const char* CanvasName = "SdkOverlays";

  // The overlays of `world`, built on first use.
  static SdkOverlays& In(engine::World& world);
  // Where the overlays' texts come from: the game's translation of a key, or empty for
  // none (the English text stays). Asked each time an overlay opens.
  using Translate = std::function<std::string(const std::string& key)>;
  static void SetTranslator(Translate translate);

  void Update() override;
  void Sync(PublisherSdk& sdk);

 private:
  void Build();
  void SyncAdvert(PublisherSdk& sdk);
  void SyncPurchase(PublisherSdk& sdk);
  void SyncConsent(PublisherSdk& sdk);
  // Puts the texts of `panel` in the language of the moment.
  void TranslateTexts(const engine::GameObject* panel);

  engine::Ref<engine::GameObject> advertPanel_;
  engine::Ref<engine::Label> advertCountdown_;
  engine::Ref<engine::GameObject> advertClose_;
  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::GameObject> purchasePanel_;
  engine::Ref<engine::Label> purchaseProduct_;
  engine::Ref<engine::Label> purchasePrice_;
  engine::Ref<engine::GameObject> consentPanel_;
  struct KeyedText {
    engine::Ref<engine::Label> label;
    std::string key;
    std::string english;
    const engine::GameObject* panel = nullptr;  // the overlay it is on
  };
  std::vector<KeyedText> texts_;
  std::string rewardEarned_ = "Reward earned";
  bool advertOpen_ = false;
  bool bannerShown_ = false;
  bool purchaseOpen_ = false;
  bool consentOpen_ = false;
};

}  // namespace platform
