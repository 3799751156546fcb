#pragma once

namespace shell {

// In-match boosters; their wallet ids are "Move", "Shuffle", "Hammer" and "Hint".
enum class BoosterType { AdditionalMove = 0, Shuffle = 1, Hammer = 2, Hint = 3 };

}  // namespace shell
