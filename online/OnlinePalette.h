#pragma once

#include "engine/math/Color.h"

namespace online {

// The online screens' gold: the rating bar's fill, the stakes' winnings, the streak's count
// and the money texts, on the menus and on the result screens alike.
inline constexpr engine::Color kGold{0.98f, 0.76f, 0.18f, 1};

}  // namespace online
