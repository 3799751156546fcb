#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace progression::Level {

// One buildable object of a level, as the meta found it when it built the levels.
struct RenderData {
  engine::Ref<engine::Renderer> renderer;
  int cost = 0;
};

// One level of the meta: its place under the levels' root, its objects in scene order.
struct MetaLevel {
  int levelIndex = 0;
  std::vector<RenderData> objects;
  engine::Ref<engine::Transform> levelRoot;

  int GetTotalCost() const {
    int total = 0;
    for (const RenderData& object : objects) total += object.cost;
    return total;
  }
  std::vector<int> Costs() const {
    std::vector<int> costs;
    for (const RenderData& object : objects) costs.push_back(object.cost);
    return costs;
  }
};

}  // namespace progression::Level
