#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace economy {

class PiggyBankOpenButton;
class PiggyBankUI;

// The piggy bank: coins collected beside the wallet during a 72-hour period,
// up to 1000; from 500 on the player may break it with a store purchase and
// receives the coins it held.
//
// States: filling (0 <= coins < max) -> full (max, more coins ignored) ->
// claimed (purchase) or expired (period end) -> filling, empty, new period.
// The period's end is kept as local clock time; a saved end that cannot be
// read counts as none, so a new period starts.
class PiggyBankManager : public engine::Component {
 public:
  static inline PiggyBankManager* Instance = nullptr;
  static constexpr const char* ProductId = "com.morvadelquist.glimbora.piggybank";
  static constexpr const char* CoinsKey = "PiggyBank_Coins";
  static constexpr const char* ExpirationTimeKey = "PiggyBank_ExpirationTime";
  // The coins a purchase under way pays out, fixed when it started.
  static constexpr const char* ClaimKey = "PiggyBank_ClaimCoins";
  static constexpr float TimerStepSeconds = 1;

  int maxCoins = 1000;
  int minCoinsToShowClaim = 500;
  double timeoutDuration = 72;  // hours

  engine::Event<int> onCoinsUpdated;
  engine::Event<double> onTimeRemainingUpdated;
  engine::Event<> onPiggyBankFull;
  engine::Event<> onPiggyBankReset;
  engine::Event<> onPiggyBankClaimed;
  engine::Event<int> onShowIAPConfirmation;

  engine::Ref<PiggyBankUI> activeUI;
  engine::Ref<PiggyBankOpenButton> openButton;
  bool AreCheatsEnabled = false;

  // The manager and its panel under `parent` (a screen canvas).
  static PiggyBankManager& Build(engine::World& world, engine::Transform& parent);
  // The gauge button that opens the panel, under `parent`.
  static PiggyBankOpenButton& BuildOpenButton(engine::World& world, engine::Transform& parent,
                                              PiggyBankManager& manager, engine::Vector2 position);

  void Init();
  void AddCoins(int amount);
  void ShowPiggyBankUI();
  void HidePiggyBankUI();
  void ShowPiggyButton(bool show);
  // Hours from now to the period's end; negative once it has passed.
  double GetTimeRemaining() const;
  void ShowClaimPiggyBankPanel();
  // Fixes what the purchase about to start pays out (what the bank holds now); the coins.
  int BeginClaim();
  // Pays out the amount fixed by BeginClaim (what the bank holds, when no
  // purchase was begun), empties the bank and starts a new period; the coins paid.
  int ConfirmIAPAndClaim();
  void ResetPiggyBank();

  int GetCurrentCoins() const { return currentCoins; }
  int GetMaxCoins() const { return maxCoins; }
  int GetMinCoinsToShowClaim() const { return minCoinsToShowClaim; }
  bool IsFull() const { return isFull; }
  bool CanClaim() const { return currentCoins >= minCoinsToShowClaim; }
  bool IsInitialized() const { return isInitialized; }
  engine::DateTime ExpirationTime() const { return expirationTime; }

  void AdvanceOneDay();
  void SetToLastSeconds();

  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine Timer();
  void Load();
  void Save() const;
  void ReportClaim(int coins) const;

  int currentCoins = 0;
  engine::DateTime expirationTime;
  bool isFull = false;
  bool isInitialized = false;
};

}  // namespace economy
