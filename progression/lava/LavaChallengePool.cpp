#include "progression/lava/LavaChallengePool.h"

#include "engine/math/Quaternion.h"
#include "progression/lava/LavaChallengePlayerIcon.h"

namespace progression::LavaChallenge {

LavaChallengePool::LavaChallengePool() = default;
LavaChallengePool::~LavaChallengePool() = default;

void LavaChallengePool::Init() {
  if (_pool || !lavaChallengePlayerIcon) return;
  _pool = std::make_unique<shell::SimplePool<PlayerIcon::LavaChallengePlayerIcon>>(
      *lavaChallengePlayerIcon, InitialCopies, &transform());
}

PlayerIcon::LavaChallengePlayerIcon* LavaChallengePool::GetLavaChallengePlayerIcon() {
  if (!_pool) Init();
  if (!_pool) return nullptr;
  PlayerIcon::LavaChallengePlayerIcon* icon = _pool->Get({}, engine::Quaternion{0, 0, 0, 0});
  if (icon != nullptr) icon->transform().SetLocalPosition({});
  return icon;
}

void LavaChallengePool::ReturnLavaChallengePlayerIcon(PlayerIcon::LavaChallengePlayerIcon* icon) {
  if (_pool) _pool->Return(icon);
}

void LavaChallengePool::ReturnLavaChallengePlayerIcons() {
  if (_pool) _pool->ReturnAll(false);
}

}  // namespace progression::LavaChallenge
