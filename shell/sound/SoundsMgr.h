#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <concepts>

namespace engine {
class AudioSource;
class CloneMap;
}  // namespace engine

namespace shell {

// A figure at the table that can tell its sex (the after-slap voices).
template <class T>
concept SeatedFigure = requires(const T& figure) {
  { figure.IsFemale() } -> std::convertible_to<bool>;
};

// The game's sounds; every operation restarts its sound from the beginning.
// Sources that are not set when it wakes are made as children of its object,
// one per sound, playing the clip of the same name.
class SoundsMgr : public engine::Component {
 public:
  using Source = engine::Ref<engine::AudioSource>;

  static inline engine::Ref<SoundsMgr> Agent;

  Source ambientSound;
  Source buttonSound;
  Source winSound;
  Source loseSound;
  Source cardPickupSound;
  Source cardTakeSound;
  Source cardGiveSound;
  Source cardLaySound;
  Source cashSound;
  Source cashMoneyRoomSound;
  Source rpsRevealSound;
  Source moneyTakeSound;
  Source slapSound;
  Source drumSound;
  Source afterSlap1Sound;
  Source afterSlap2Sound;
  Source afterSlap2FemaleSound;
  Source afterSlap3Sound;
  Source afterSlap3FemaleSound;
  Source afterSlap4Sound;
  Source startLineSound;
  Source endLineSound;

  void PreInit() { Agent = this; }
  void Init();

  void PlayButton() { Restart(buttonSound); }
  void StartLineSound() { Restart(startLineSound); }
  void EndLineSound() { Restart(endLineSound); }
  void PlayWin() { Restart(winSound); }
  void PlayLose() { Restart(loseSound); }
  void PlayCardPickUp() { Restart(cardPickupSound); }
  void PlayChessTake() { Restart(cardTakeSound); }
  void PlayCardLay() { Restart(cardLaySound); }
  void PlayChessRelease() { Restart(cardGiveSound); }
  void StartMoneyRoomCashSound() { Restart(cashMoneyRoomSound); }
  void StopMoneyRoomCashSound() { Stop(cashMoneyRoomSound); }
  void StartCashSound();
  void StopCashSound() { Stop(cashSound); }
  void PlayRPSReveal() { Restart(rpsRevealSound); }
  void PlayMoneyTakeSound() { Restart(moneyTakeSound); }
  void PlaySlapSound() { Restart(slapSound); }
  void PlayDrumSound() { Restart(drumSound); }
  void PlayAfterSlap1Sound() { Restart(afterSlap1Sound); }
  void PlayAfterSlap4Sound() { Restart(afterSlap4Sound); }
  // The slapped figure picks the voice: the female variants for a female
  // figure, the default ones for any other (or none).
  template <SeatedFigure Avatar>
  void PlayAfterSlap2Sound(const Avatar* avatar) {
    Restart(IsFemale(avatar) ? afterSlap2FemaleSound : afterSlap2Sound);
  }
  template <SeatedFigure Avatar>
  void PlayAfterSlap3Sound(const Avatar* avatar) {
    Restart(IsFemale(avatar) ? afterSlap3FemaleSound : afterSlap3Sound);
  }

  void Awake() override;
  // While the cash sound plays its pitch rises with game time, up to 3.
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  struct Slot {
    Source SoundsMgr::*field;
    const char* clip;
    bool loop;
  };
  static const std::array<Slot, 22> Slots;

  template <class Avatar>
  static bool IsFemale(const Avatar* avatar) {
    return avatar != nullptr && avatar->IsFemale();
  }
  static void Restart(const Source& source);
  static void Stop(const Source& source);
};

}  // namespace shell
