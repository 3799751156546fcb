#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shell/pools/SimplePool.h"

namespace progression::LavaChallenge {

namespace PlayerIcon {
class LavaChallengePlayerIcon;
}

// The player icons every lava screen borrows; ten are made at set-up, more when
// the screens need them.
class LavaChallengePool : public engine::Component {
 public:
  static constexpr int InitialCopies = 10;

  engine::Ref<PlayerIcon::LavaChallengePlayerIcon> lavaChallengePlayerIcon;

  LavaChallengePool();
  ~LavaChallengePool() override;
  LavaChallengePool(const LavaChallengePool&) = delete;

  void Init();
  // An active icon at the origin, or none when the template is gone.
  PlayerIcon::LavaChallengePlayerIcon* GetLavaChallengePlayerIcon();
  void ReturnLavaChallengePlayerIcon(PlayerIcon::LavaChallengePlayerIcon* icon);
  // Every icon handed out comes back; each keeps its parent.
  void ReturnLavaChallengePlayerIcons();

 private:
  std::unique_ptr<shell::SimplePool<PlayerIcon::LavaChallengePlayerIcon>> _pool;
};

}  // namespace progression::LavaChallenge
