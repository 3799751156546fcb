/*
 * Keeps one registered instance and switches the scene between its old and new table set-ups.
 * SetNewVisual acts on the current NewVisual flag, so set the flag before calling it; when the
 * flag is false it swaps the set-ups but leaves the mesh materials alone.
 */
#include "shell/quality/VisualMgr.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace shell {

void VisualMgr::Init() {
  if (Agent && Agent.Get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  Agent = this;
}

void VisualMgr::OnDestroy() {
  // A duplicate that Init turned away must not clear the registered instance when it is destroyed.
  if (Agent.Get() == this) Agent.Reset();
}

void VisualMgr::SetNewVisual() {
  if (NewVisual) {
    for (const MeshData& data : MeshDatas) {
      if (data.Mesh && data.NewMaterial) data.Mesh->SetSharedMaterial(data.NewMaterial);
    }
  }
  if (OldGamePlace) OldGamePlace->SetActive(!NewVisual);
  if (NewGamePlace) NewGamePlace->SetActive(NewVisual);
}

void VisualMgr::RemapReferences(const engine::CloneMap& map) {
  for (MeshData& data : MeshDatas) map.Remap(data.Mesh);
  map.Remap(OldGamePlace);
  map.Remap(NewGamePlace);
}

}  // namespace shell
