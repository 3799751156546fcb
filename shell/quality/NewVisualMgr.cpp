/*
 * Applies a visual style in one Init call: swaps the two lights, rewrites the four piece materials
 * for the chosen style and, on request, gives the table renderers their grey materials. The piece
 * materials are edited in place, so everything that shares them changes too. Unset references and
 * materials are skipped.
 */
#include "shell/quality/NewVisualMgr.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace shell {

namespace {

void NewStyle(engine::Material* material) {
  if (!material) return;
  material->SetFloat(NewVisualMgr::Metallic, 0.0f);
  material->EnableKeyword(NewVisualMgr::EmissionKeyword);
  material->SetGlobalIlluminationFlags(engine::MaterialGlobalIlluminationFlags::RealtimeEmissive);
}

void OldStyle(engine::Material* material, float metallic) {
  if (!material) return;
  material->SetFloat(NewVisualMgr::Metallic, metallic);
  material->DisableKeyword(NewVisualMgr::EmissionKeyword);
  material->SetGlobalIlluminationFlags(engine::MaterialGlobalIlluminationFlags::EmissiveIsBlack);
}

void Gray(const engine::Ref<engine::Renderer>& renderer, const std::shared_ptr<engine::Material>& material) {
  if (renderer && material) renderer->SetSharedMaterial(material);
}

}  // namespace

void NewVisualMgr::Init(bool newVisual, bool isGrayVisual) {
  if (oldLight) oldLight->SetActive(!newVisual);
  if (newLight) newLight->SetActive(newVisual);
  if (newVisual) {
    for (const auto* material : {&aiMat1, &playerMat1, &aiMat2, &playerMat2}) NewStyle(material->get());
  } else {
    // Each material has its own metallic value here, where the new style uses 0 for all four.
    OldStyle(aiMat1.get(), 0.401f);
    OldStyle(playerMat1.get(), 0.469f);
    OldStyle(aiMat2.get(), 0.338f);
    OldStyle(playerMat2.get(), 0.338f);
  }
  // There is no reverse step: false leaves the table renderers with the materials they have.
  if (isGrayVisual) {
    Gray(mainTable, mainTableGrayMat);
    Gray(borderTable, borderTableGrayMat);
    Gray(backGroundTable, backGroundTableGrayMat);
  }
}

// Redirects the scene references only; materials are held by shared_ptr, so a copied component
// shares them with its source.
void NewVisualMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(oldLight);
  map.Remap(newLight);
  map.Remap(mainTable);
  map.Remap(borderTable);
  map.Remap(backGroundTable);
}

}  // namespace shell
