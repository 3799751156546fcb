/*
 * Sends pooled confetti from both lower corners, the left burst flying right (dir 1) and the right
 * one flying left (dir -1).
 */
#include "match/results/WinFXMgr.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/results/FinishAnimationPart.h"
#include "shell/pools/PartsPool.h"

namespace match {

void WinFXMgr::Awake() {
  if (finishAnimationParts) finishAnimationParts->Init();
}

void WinFXMgr::Init() {
  if (!finishAnimationParts) return;
  // Recalling comes first, so that both bursts can reuse the earlier pieces.
  finishAnimationParts->Init();
  Burst(-CornerX, 1);
  Burst(CornerX, -1);
}

void WinFXMgr::Burst(float x, int dir) {
  for (int i = 0; i < PiecesPerCorner; ++i) {
    engine::GameObject* piece = finishAnimationParts->GetPart();
    // A pool that hands out nothing ends this corner's burst early.
    if (!piece) return;
    piece->transform().SetLocalPosition({x, CornerY, 0});
    piece->SetActive(true);
    if (auto* part = piece->GetComponent<FinishAnimationPart>()) part->Init(dir);
  }
}

void WinFXMgr::RemapReferences(const engine::CloneMap& map) { map.Remap(finishAnimationParts); }

}  // namespace match
