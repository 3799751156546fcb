#pragma once

#include "board/lattice/Node.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace board {

// A plain two-point line between two nodes, the simple form of a rope.
class Line : public engine::Component {
 public:
  engine::Ref<Node> startNode;
  engine::Ref<Node> endNode;
  engine::Ref<engine::LineRenderer> lineRenderer;

  // Takes the object's line renderer (adding one when there is none) and
  // draws it between the two nodes, 0.1 wide.
  void Initialize(Node& start, Node& end);
  Node* GetStartNode() const { return startNode.Get(); }
  Node* GetEndNode() const { return endNode.Get(); }
  engine::LineRenderer* GetLineRenderer() const { return lineRenderer.Get(); }
  void SetColor(engine::Color color);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace board
