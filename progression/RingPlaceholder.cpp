#include "progression/RingPlaceholder.h"

#include "engine/scene/GameObject.h"
#include "shell/CloudSaveIOS.h"
#include "shell/Stores.h"

namespace progression {

std::string RingPlaceholder::MetalKey() const { return KeyPrefix + gameObject().name() + "_MetalPref"; }

std::string RingPlaceholder::GemKey() const { return KeyPrefix + gameObject().name() + "_GemPref"; }

void RingPlaceholder::ResetHolder() {
  for (const std::string& key : {MetalKey(), GemKey()}) {
    shell::Prefs().SetInt(key, -1);
    shell::CloudSaveIOS::CloudWriteInt(key, -1);
  }
}

}  // namespace progression
