#include "progression/RingPlaceholder.h"

#include "engine/scene/GameObject.h"
#include "shell/saved/CloudSaveIOS.h"
#include "shell/saved/Stores.h"

namespace progression {

std::string RingPlaceholder::MetalKey() const { return KeyPrefix + gameObject().name() + "_MetalPref"; }

std::string RingPlaceholder::GemKey() const { return KeyPrefix + gameObject().name() + "_GemPref"; }

void RingPlaceholder::ResetHolder() {
  for (const std::string& key : {MetalKey(), GemKey()}) {
    // Saved values: the store takes every write and reports a failed save to the player itself.
    shell::Prefs().SetInt(key, -1).IgnoreError();
    shell::CloudSaveIOS::CloudWriteInt(key, -1)
        .IgnoreError();  // logged there; the marker is also in the prefs
  }
}

}  // namespace progression
