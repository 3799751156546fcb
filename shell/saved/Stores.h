#pragma once

#include "engine/storage/Prefs.h"

namespace shell {

// The preferences and secure stores of the running world.
inline engine::PrefsStore& Prefs() { return engine::Prefs::Current().Store(); }
inline engine::SecureStore& Secure() { return engine::Prefs::Current().Secure(); }

}  // namespace shell
