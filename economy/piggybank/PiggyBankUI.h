#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace economy {

class PiggyBankManager;

// The piggy bank's panel: fill, counts, the period's timer, the claim
// button (from 500 coins) and the purchase confirmation before the claim.
// While open it holds the navigation bar under its object's name.
class PiggyBankUI : public engine::Component {
 public:
  static constexpr int SortingOrder = 800;  // over the screens, under the purchase overlay
  static constexpr float HiddenY = -2000;
  static constexpr float SlideSeconds = 0.5f;
  static constexpr float FillSeconds = 0.3f;

  engine::Ref<PiggyBankManager> manager;
  engine::Ref<engine::Label> coinsText;
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::RectTransform> panelRoot;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> piggyBankFill;
  engine::Ref<engine::RectTransform> piggyBankIconRect;
  engine::Ref<engine::CanvasGroup> iapConfirmationPanel;
  engine::Ref<engine::Label> iapCoinsText;
  engine::Ref<engine::Label> openPrice;
  engine::Ref<engine::Button> confirmIAPButton;
  engine::Ref<engine::Button> cancelIAPButton;
  engine::Ref<engine::Button> advanceDayButton;
  engine::Ref<engine::Button> setLastSecondsButton;
  engine::Ref<engine::Button> addCoinsButton;

  static PiggyBankUI& Build(engine::World& world, engine::Transform& parent, PiggyBankManager& manager);

  void Init();
  void Show();
  void Hide();
  bool IsConfirmationShown() const;
  void UpdateCoinsDisplay(int coins);
  void UpdateTimerDisplay(double hours);
  void OnPiggyBankFull();
  void OnPiggyBankReset();
  void ShowIAPConfirmation(int coins);
  void HideIAPConfirmation();
  void ConfirmIAP();
  void OnProductFetched(const std::string& localizedPrice);

  void OnDestroy() override;
  ~PiggyBankUI() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Wire();
  void RefreshCheatButtons();
  void SetClaimable(bool claimable);
  int MaxCoins() const;

  // What the claim and the timer last showed, to word again in another language.
  int claimCoins_ = 0;
  double hoursLeft_ = 0;
};

}  // namespace economy
