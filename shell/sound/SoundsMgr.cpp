/*
 * Owns one audio source for each of the game's sounds and starts or stops them by name. The Slots
 * table ties each field to its clip and loop flag; Awake uses it to make the sources that are not
 * set, and RemapReferences to redirect them in a clone. Agent is set by PreInit rather than Awake,
 * so callers find the manager only after PreInit has run.
 */
#include "shell/sound/SoundsMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace shell {

// Looping sounds play on until stopped. A new sound needs a row here and a larger count in both
// declarations; a row short would leave a null member pointer that Awake follows.
const std::array<SoundsMgr::Slot, 22> SoundsMgr::Slots{{
    {&SoundsMgr::ambientSound, "ambient", true},
    {&SoundsMgr::buttonSound, "button", false},
    {&SoundsMgr::winSound, "win", false},
    {&SoundsMgr::loseSound, "lose", false},
    {&SoundsMgr::cardPickupSound, "card_pickup", false},
    {&SoundsMgr::cardTakeSound, "card_take", false},
    {&SoundsMgr::cardGiveSound, "card_give", false},
    {&SoundsMgr::cardLaySound, "card_lay", false},
    {&SoundsMgr::cashSound, "cash", true},
    {&SoundsMgr::cashMoneyRoomSound, "cash_money_room", true},
    {&SoundsMgr::rpsRevealSound, "rps_reveal", false},
    {&SoundsMgr::moneyTakeSound, "money_take", false},
    {&SoundsMgr::slapSound, "slap", false},
    {&SoundsMgr::drumSound, "drum", false},
    {&SoundsMgr::afterSlap1Sound, "after_slap_1", false},
    {&SoundsMgr::afterSlap2Sound, "after_slap_2", false},
    {&SoundsMgr::afterSlap2FemaleSound, "after_slap_2_female", false},
    {&SoundsMgr::afterSlap3Sound, "after_slap_3", false},
    {&SoundsMgr::afterSlap3FemaleSound, "after_slap_3_female", false},
    {&SoundsMgr::afterSlap4Sound, "after_slap_4", false},
    {&SoundsMgr::startLineSound, "start_line", false},
    {&SoundsMgr::endLineSound, "end_line", false},
}};

void SoundsMgr::Awake() {
  for (const Slot& slot : Slots) {
    Source& source = this->*slot.field;
    // A source assigned beforehand is kept with its own clip and settings.
    if (source) continue;
    engine::GameObject& child = world().CreateObject(slot.clip, &transform());
    auto& audio = child.AddComponent<engine::AudioSource>();
    audio.SetClip({slot.clip, 0.0f});
    audio.SetLoop(slot.loop);
    source = &audio;
  }
}

void SoundsMgr::RemapReferences(const engine::CloneMap& map) {
  for (const Slot& slot : Slots) map.Remap(this->*slot.field);
}

void SoundsMgr::Init() { Stop(winSound); }

void SoundsMgr::Restart(const Source& source) {
  if (!source) return;
  source->SetTime(0.0f);
  source->Play();
}

void SoundsMgr::Stop(const Source& source) {
  if (source) source->Stop();
}

void SoundsMgr::StartCashSound() {
  // The last run may have left the pitch as high as 3, so it goes back to 1 before playing.
  if (cashSound) cashSound->SetPitch(1.0f);
  Restart(cashSound);
}

void SoundsMgr::Update() {
  if (cashSound && cashSound->isPlaying()) {
    // Pitch gains 1 per second of game time, so it climbs from 1 to 3 in two seconds and then
    // holds.
    cashSound->SetPitch(std::clamp(cashSound->pitch() + engine::Time::deltaTime(), 1.0f, 3.0f));
  }
}

void SoundsMgr::OnDestroy() {
  if (Agent.Get() == this) Agent.Reset();
}

}  // namespace shell
