/*
 * Builds the meta's scene in code from a fixed table of props. Build creates one object per level
 * under a common root, and BuildObject turns each table row into a pale outline with a hidden
 * solid copy inside, tied together by a MetaFillView that raises the solid as the fill grows.
 * Child order matters, since MetaMgr's BuildLevels takes level and object indices from it. Build
 * then adds the note, the effects, the ring and its marker, and returns references to the parts
 * for its caller to wire up.
 */
#include "progression/meta/MetaLevelsBuild.h"

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "progression/meta/MetaFillView.h"
#include "progression/meta/MetaObject.h"
#include "progression/meta/MetaRingLook.h"

namespace progression::MetaLevel {
namespace {

using Level::MetaObjectType;

enum class Form { Box, Drum, Ball };

// One buildable object: its kind, form, place on the level and size.
struct Prop {
  MetaObjectType type;
  Form form;
  // The centre of the shape, so what stands on the island has y at half its height: the cottage is
  // 1.4 tall and sits at 0.7.
  engine::Vector3 at;
  engine::Vector3 size;
};

// Each level stands on its island (the first object); the rest stand on the island's top at y 0.
const std::vector<std::vector<Prop>>& Levels() {
  using T = MetaObjectType;
  // Built on the first call and kept for the run. An island's centre lies at -0.3 with a height of
  // 0.6, which puts its top at 0. Row order becomes the object index, and with it the order of
  // costs and fills in MetaMgr.
  static const std::vector<std::vector<Prop>> levels{
      // A cottage with a tree and a bench.
      {{T::Island, Form::Drum, {0, -0.3f, 0}, {7, 0.6f, 5}},
       {T::CarHouseBuilding, Form::Box, {-1.2f, 0.7f, 0.4f}, {1.8f, 1.4f, 1.6f}},
       {T::Small, Form::Drum, {1.6f, 0.6f, -0.5f}, {0.35f, 1.2f, 0.35f}},
       {T::Small, Form::Ball, {1.6f, 1.5f, -0.5f}, {1.1f, 1.1f, 1.1f}},
       {T::Small, Form::Box, {0.9f, 0.2f, 1.3f}, {1, 0.4f, 0.4f}}},
      // A street: two houses and a car.
      {{T::Island, Form::Drum, {0, -0.3f, 0}, {7.5f, 0.6f, 5.5f}},
       {T::CarHouseBuilding, Form::Box, {-2, 0.9f, 0.8f}, {1.6f, 1.8f, 1.6f}},
       {T::CarHouseBuilding, Form::Box, {0.4f, 1.2f, 1}, {1.8f, 2.4f, 1.5f}},
       {T::CarHouseBuilding, Form::Box, {1.8f, 0.35f, -1.4f}, {1.6f, 0.7f, 0.8f}},
       {T::Small, Form::Drum, {2.5f, 0.8f, 0.9f}, {0.2f, 1.6f, 0.2f}}},
      // A harbour: a tower, a boat shed and two buoys.
      {{T::Island, Form::Drum, {0, -0.3f, 0}, {7, 0.6f, 6}},
       {T::CarHouseBuilding, Form::Drum, {-1.6f, 1.5f, 0.6f}, {1.2f, 3, 1.2f}},
       {T::CarHouseBuilding, Form::Box, {1.2f, 0.6f, 0.8f}, {2.4f, 1.2f, 1.4f}},
       {T::Small, Form::Ball, {-0.2f, 0.3f, -1.8f}, {0.6f, 0.6f, 0.6f}},
       {T::Small, Form::Ball, {1.4f, 0.3f, -1.8f}, {0.6f, 0.6f, 0.6f}}},
      // A farm: barn, silo, a tractor and hay.
      {{T::Island, Form::Drum, {0, -0.3f, 0}, {8, 0.6f, 6}},
       {T::CarHouseBuilding, Form::Box, {-1.4f, 1, 0.8f}, {2.4f, 2, 1.8f}},
       {T::CarHouseBuilding, Form::Drum, {1, 1.3f, 1.2f}, {1, 2.6f, 1}},
       {T::CarHouseBuilding, Form::Box, {1.6f, 0.4f, -1.3f}, {1.2f, 0.8f, 0.8f}},
       {T::Small, Form::Drum, {-0.6f, 0.25f, -1.6f}, {0.7f, 0.5f, 0.7f}},
       {T::Small, Form::Drum, {-1.8f, 0.25f, -1.6f}, {0.7f, 0.5f, 0.7f}}},
      // Two islands with a lighthouse.
      {{T::Island, Form::Drum, {-1.6f, -0.3f, 0}, {4.5f, 0.6f, 4.5f}},
       {T::Island, Form::Drum, {2.2f, -0.3f, -0.4f}, {3, 0.6f, 3}},
       {T::CarHouseBuilding, Form::Drum, {2.2f, 1.6f, -0.4f}, {0.8f, 3.2f, 0.8f}},
       {T::CarHouseBuilding, Form::Box, {-1.8f, 0.8f, 0.6f}, {1.8f, 1.6f, 1.6f}},
       {T::Small, Form::Ball, {-0.4f, 0.5f, -1.2f}, {1, 1, 1}}},
      // Downtown: three towers and a kiosk.
      {{T::Island, Form::Drum, {0, -0.3f, 0}, {8, 0.6f, 6}},
       {T::CarHouseBuilding, Form::Box, {-2, 1.5f, 1}, {1.4f, 3, 1.4f}},
       {T::CarHouseBuilding, Form::Box, {0, 2, 1.2f}, {1.6f, 4, 1.6f}},
       {T::CarHouseBuilding, Form::Box, {2, 1.2f, 0.8f}, {1.4f, 2.4f, 1.4f}},
       {T::Small, Form::Box, {0.8f, 0.3f, -1.6f}, {0.8f, 0.6f, 0.6f}}},
  };
  return levels;
}

// The forms come in unit size, so a prop's size is its real extent once used as the scale: a drum
// of {7, 0.6, 5} is an oval 7 wide, 0.6 high and 5 deep.
engine::MeshShape ShapeOf(Form form) {
  switch (form) {
    case Form::Drum:
      return engine::CylinderShape{0.5f, 1.0f, 28};
    case Form::Ball:
      return engine::SphereShape{0.5f, 20, 12};
    case Form::Box:
      break;
  }
  return engine::BoxShape{};
}

engine::GameObject& Mesh(engine::World& world, const char* name, engine::Transform& parent,
                         const engine::MeshShape& shape, engine::Color color) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<engine::ProceduralMesh>(shape);
  // A material of its own for each mesh, so that a colour or fill set on one object does not show
  // on the others.
  auto material = engine::Material::Create(name);
  material->SetColor(color);
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return object;
}

void BuildObject(engine::World& world, engine::Transform& level, const Prop& prop, int index) {
  const std::string name = "Object" + std::to_string(index);
  const engine::MeshShape shape = ShapeOf(prop.form);
  // The unbuilt outline: pale and see-through.
  engine::GameObject& object = Mesh(world, name.c_str(), level, shape, {0.55f, 0.66f, 0.80f, 0.45f});
  object.transform().SetLocalPosition(prop.at);
  object.transform().SetLocalScale(prop.size);
  object.AddComponent<Level::MetaObject>().Type = prop.type;
  // The first child, which MetaMgr's LaunchNote aims the notes at. As MetaFillView keeps its foot
  // on the floor, its centre climbs with the fill: at 0.5 it stands at local y -0.24.
  engine::GameObject& solid = Mesh(world, "Solid", object.transform(), shape, engine::Color::white());
  // Off until MetaFillView sees a fill above 0.001.
  solid.SetActive(false);
  auto& view = object.AddComponent<Level::MetaFillView>();
  view.shell = object.GetComponent<engine::Renderer>();
  view.solid = solid.GetComponent<engine::Renderer>();
}

engine::ParticleSystem& Effect(engine::World& world, const char* name, engine::Transform& parent,
                               engine::Color color, float size, float seconds) {
  auto& effect = world.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
  // The fireworks keep their objects switched on after Build, so without this they would burst as
  // soon as the scene runs.
  effect.SetPlayOnAwake(false);
  effect.SetLoop(false);
  effect.SetDuration(seconds);
  // Particles live as long as the emission lasts, so the last ones die after about twice that
  // time: 1.2 seconds for the arrival effect, which emits about 36 at 60 a second.
  effect.SetStartLifetime(seconds);
  effect.SetStartSize(size);
  effect.SetStartColor(color);
  effect.SetRateOverTime(60);
  return effect;
}

engine::Transform& BuildNote(engine::World& world, engine::Transform& parent, engine::Vector3 at) {
  // The template stays off and marks where the notes start; its copies fly.
  engine::GameObject& note = world.CreateObject("Note", &parent);
  note.transform().SetPosition(at);
  engine::GameObject& bill =
      Mesh(world, "Bill", note.transform(), engine::BoxShape{}, {0.45f, 0.78f, 0.42f, 1});
  bill.transform().SetLocalScale({0.72f, 0.05f, 0.45f});
  engine::GameObject& band =
      Mesh(world, "Band", note.transform(), engine::BoxShape{}, {0.95f, 0.93f, 0.85f, 1});
  // Slightly higher and deeper than the bill (0.06 to 0.05, 0.47 to 0.45), so the band's faces
  // stand clear of the bill's instead of coinciding with them.
  band.transform().SetLocalScale({0.16f, 0.06f, 0.47f});
  note.SetActive(false);
  return note.transform();
}

}  // namespace

std::vector<engine::Color> MetaLevelsBuild::TypeColors() {
  // MetaMgr's BuildLevels picks a colour by the integer value of the kind, 0 to 2, so the order
  // has to follow that enum.
  return {{1.00f, 0.78f, 0.25f, 1}, {0.93f, 0.42f, 0.36f, 1}, {0.36f, 0.74f, 0.38f, 1}};
}

MetaLevelsBuild::Built MetaLevelsBuild::Build(engine::World& world, engine::Transform& parent,
                                              engine::Vector3 place) {
  engine::GameObject& levels = world.CreateObject("Levels", &parent);
  levels.transform().SetPosition(place);
  int i = 0;
  for (const std::vector<Prop>& props : Levels()) {
    // The levels share one spot, that of the root; MetaMgr switches them off when it reads them
    // and then shows the current one.
    engine::GameObject& level = world.CreateObject("Level" + std::to_string(i++), &levels.transform());
    int k = 0;
    for (const Prop& prop : props) BuildObject(world, level.transform(), prop, k++);
  }
  engine::Transform& note = BuildNote(world, parent, place + engine::Vector3{0, -1.5f, -6});
  engine::ParticleSystem& effect = Effect(world, "ArrivalEffect", parent, {1, 0.95f, 0.6f, 1}, 0.25f, 0.6f);
  // A template, kept off like the note; the fireworks below stay on.
  effect.gameObject().SetActive(false);
  std::vector<engine::Ref<engine::ParticleSystem>> fireworks;
  for (const float x : {-2.5f, 0.0f, 2.5f}) {
    auto& firework = Effect(world, "Firework", parent, {1, 0.5f, 0.8f, 1}, 0.4f, 1.5f);
    firework.transform().SetPosition(place + engine::Vector3{x, 4, 0});
    fireworks.emplace_back(&firework);
  }
  engine::GameObject& ringPlacement = world.CreateObject("RingPlacement", &parent);
  ringPlacement.transform().SetPosition(place + engine::Vector3{0, 3.2f, -5});
  engine::GameObject& ring = world.CreateObject("MetaRing", &parent);
  auto& look = ring.AddComponent<MetaRingLook>();
  engine::GameObject& band =
      Mesh(world, "Band", ring.transform(), engine::TorusShape{0.5f, 0.12f}, engine::Color::white());
  band.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
  engine::GameObject& stone =
      Mesh(world, "Stone", ring.transform(), engine::SphereShape{0.22f, 16, 10}, engine::Color::white());
  stone.transform().SetLocalPosition({0, 0.6f, 0});
  look.band = band.GetComponent<engine::Renderer>();
  look.stone = stone.GetComponent<engine::Renderer>();
  ring.SetActive(false);
  // Built holds plain references for most parts, so it must not be used after these objects are
  // destroyed.
  return {levels.transform(), note, effect, std::move(fireworks), ringPlacement.transform(),
          ring.transform()};
}

}  // namespace progression::MetaLevel
