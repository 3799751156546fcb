#pragma once

#include "progression/rules/GiftBoxSettings.h"

namespace progression {

// The shipped assets/gift-boxes.json, or the defaults with the file's error
// logged (the error names the file and the field).
GiftBoxSettings LoadGiftBoxSettings();

}  // namespace progression
