#include "shell/SoundsMgr.h"

#include "engine/Time.h"

#include <algorithm>

namespace shell {

void SoundsMgr::Restart(platform::SoundSource& source) {
    source.time = 0.0f;
    source.Play();
}

void SoundsMgr::StartCashSound() {
    cashSound.pitch = 1.0f;
    Restart(cashSound);
}

void SoundsMgr::Update() {
    if (cashSound.isPlaying) cashSound.pitch = std::clamp(cashSound.pitch + engine::Time::deltaTime(), 1.0f, 3.0f);
}

void SoundsMgr::OnDestroy() {
    if (Agent.Get() == this) Agent.Reset();
}

}  // namespace shell
