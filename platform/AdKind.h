#pragma once

namespace platform {

enum class AdKind { Interstitial, RewardedVideo };

// What the advert network does with the next show request of a kind. Tests
// queue these; without a script the overlay waits for the player.
enum class AdScript {
  Watch,        // the countdown runs out (rewarded: watched), then the advert closes
  Close,        // the player closes it straight away (rewarded: not watched)
  Unavailable,  // nothing to show
  NoAnswer,     // the network never answers; the show times out
};

}  // namespace platform
