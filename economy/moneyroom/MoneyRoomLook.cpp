/*
 * Makes the room's materials from plain colours. PackMaterial starts from Solid and adds six
 * colour bands by height; MakeTransparent changes a material that already exists.
 */
#include "economy/moneyroom/MoneyRoomLook.h"

#include <string>

#include "economy/rules/MoneyRoomTable.h"
#include "engine/render/Material.h"

namespace economy {
namespace {

constexpr int kBands = 6;
constexpr float kGridFloor = 2.0f;   // the room height the columns stand on
constexpr float kBandHeight = 1.0f;  // four packs a band

}  // namespace

std::shared_ptr<engine::Material> MoneyRoomLook::Solid(const char* name, engine::Color color) {
  auto material = engine::Material::Create(name);
  // Written under both names, so a shader that reads either one gets the colour.
  material->SetColor("_Color", color);
  material->SetColor("_BaseColor", color);
  return material;
}

std::shared_ptr<engine::Material> MoneyRoomLook::PackMaterial(const PackLook& look) {
  const engine::Color base{look.r, look.g, look.b, look.a};
  auto material = Solid(look.name.c_str(), base);
  for (int band = 0; band < kBands; ++band) {
    // Each band is 8% nearer to white: none in band 0, 40% in band 5. The base alpha is put back,
    // since the blend moves it towards white's.
    const engine::Color tint =
        engine::Color::Lerp(base, engine::Color::white(), 0.08f * static_cast<float>(band));
    material->SetColor("_C" + std::to_string(band), tint.WithAlpha(base.a));
    // Band 0 needs no cut; band 1 starts at 2 + 1 = 3, band 5 at 7.
    if (band > 0)
      material->SetFloat("_CutY" + std::to_string(band), kGridFloor + kBandHeight * static_cast<float>(band));
  }
  material->SetFloat("_Glossiness", 0.35f);
  return material;
}

void MoneyRoomLook::MakeTransparent(engine::Material& material) {
  material.SetFloat("_Surface", 1);
  material.SetFloat("_Blend", 0);
  material.SetFloat("_ZWrite", 0);
  material.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
  material.SetFloat("_RenderQueue", 3000);
}

}  // namespace economy
