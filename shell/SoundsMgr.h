#pragma once

#include "platform/SoundSource.h"

#include "engine/Component.h"
#include "engine/Ref.h"

namespace shell {

// The game's sounds; every operation restarts its sound from the beginning.
class SoundsMgr : public engine::Component {
public:
    static inline engine::Ref<SoundsMgr> Agent;

    platform::SoundSource ambientSound{"ambient", 1.0f, true};
    platform::SoundSource buttonSound{"button"};
    platform::SoundSource winSound{"win"};
    platform::SoundSource loseSound{"lose"};
    platform::SoundSource cardPickupSound{"card_pickup"};
    platform::SoundSource cardTakeSound{"card_take"};
    platform::SoundSource cardGiveSound{"card_give"};
    platform::SoundSource cardLaySound{"card_lay"};
    platform::SoundSource cashSound{"cash", 1.0f, true};
    platform::SoundSource cashMoneyRoomSound{"cash_money_room", 1.0f, true};
    platform::SoundSource rpsRevealSound{"rps_reveal"};
    platform::SoundSource moneyTakeSound{"money_take"};
    platform::SoundSource slapSound{"slap"};
    platform::SoundSource drumSound{"drum"};
    platform::SoundSource afterSlap1Sound{"after_slap_1"};
    platform::SoundSource afterSlap2Sound{"after_slap_2"};
    platform::SoundSource afterSlap2FemaleSound{"after_slap_2_female"};
    platform::SoundSource afterSlap3Sound{"after_slap_3"};
    platform::SoundSource afterSlap3FemaleSound{"after_slap_3_female"};
    platform::SoundSource afterSlap4Sound{"after_slap_4"};
    platform::SoundSource startLineSound{"start_line"};
    platform::SoundSource endLineSound{"end_line"};

    void PreInit() { Agent = this; }
    void Init() { winSound.Stop(); }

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
    void StopMoneyRoomCashSound() { cashMoneyRoomSound.Stop(); }
    void StartCashSound();
    void StopCashSound() { cashSound.Stop(); }
    void PlayRPSReveal() { Restart(rpsRevealSound); }
    void PlayMoneyTakeSound() { Restart(moneyTakeSound); }
    void PlaySlapSound() { Restart(slapSound); }
    void PlayDrumSound() { Restart(drumSound); }
    void PlayAfterSlap1Sound() { Restart(afterSlap1Sound); }
    void PlayAfterSlap4Sound() { Restart(afterSlap4Sound); }
    // The female variants play when the seated avatar is female.
    void PlayAfterSlap2Sound(bool femaleAvatar) { Restart(femaleAvatar ? afterSlap2FemaleSound : afterSlap2Sound); }
    void PlayAfterSlap3Sound(bool femaleAvatar) { Restart(femaleAvatar ? afterSlap3FemaleSound : afterSlap3Sound); }

    // While the cash sound plays its pitch rises with game time, up to 3.
    void Update() override;
    void OnDestroy() override;

private:
    static void Restart(platform::SoundSource& source);
};

}  // namespace shell
