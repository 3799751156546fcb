/*
 * Creates whichever of the four board pools do not exist yet, giving the node, center and rope
 * pools template objects built under the pool's own object. Calling it again is cheap: when all
 * four are there it stops before any material is made. The templates made in one call share one
 * BoardLook.
 */
#include "board/build/BoardPools.h"

#include "board/build/BoardLook.h"
#include "board/build/CenterTemplate.h"
#include "board/build/NodeTemplate.h"
#include "board/build/RopeTemplate.h"
#include "board/lattice/BoardLayers.h"
#include "board/lattice/CenterPool.h"
#include "board/lattice/NodePool.h"
#include "board/pieces/ChessPool.h"
#include "board/ropes/GameRopePool.h"

namespace board {

void BoardPools::Ensure(engine::World& world) {
  // Runs on every call, even when the pools are there already, and comes before any template is
  // built.
  BoardLayers::Register();
  if (NodePool::Instance && CenterPool::Instance && GameRopePool::Instance && ChessPool::Agent) return;
  const BoardLook look = BoardLook::Create();
  engine::World::Scope scope(world);
  if (!NodePool::Instance) {
    engine::GameObject& object = world.CreateObject("NodePool");
    auto& pool = object.AddComponent<NodePool>();
    pool._prefab = &NodeTemplate::Build(world, object.transform(), look);
  }
  if (!CenterPool::Instance) {
    engine::GameObject& object = world.CreateObject("CenterPool");
    auto& pool = object.AddComponent<CenterPool>();
    pool._prefab = &CenterTemplate::BuildClassic(world, object.transform(), look);
    pool._newPrefab = &CenterTemplate::BuildNew(world, object.transform(), look);
  }
  if (!GameRopePool::Instance) {
    engine::GameObject& object = world.CreateObject("GameRopePool");
    auto& pool = object.AddComponent<GameRopePool>();
    pool._prefab = &RopeTemplate::Build(world, object.transform(), look);
  }
  // Adding the component is not enough: Init is what sets Agent, which the checks above read.
  if (!ChessPool::Agent) world.CreateObject("ChessPool").AddComponent<ChessPool>().Init();
}

}  // namespace board
