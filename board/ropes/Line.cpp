/*
 * Draws a straight line between two nodes with a line renderer. Initialize finds or adds that
 * renderer, and SetColor does nothing while none is set.
 */
#include "board/ropes/Line.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace board {

void Line::Initialize(Node& start, Node& end) {
  startNode = start;
  endNode = end;
  engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
  if (!line) line = &gameObject().AddComponent<engine::LineRenderer>();
  lineRenderer = line;
  // The node positions are read once, so a node that moves later does not take the line with it.
  line->SetPositions({start.transform().position(), end.transform().position()});
  line->SetStartWidth(0.1f);
  line->SetEndWidth(0.1f);
}

void Line::SetColor(engine::Color color) {
  if (!lineRenderer) return;
  lineRenderer->SetStartColor(color);
  lineRenderer->SetEndColor(color);
}

void Line::RemapReferences(const engine::CloneMap& map) {
  map.Remap(startNode);
  map.Remap(endNode);
  map.Remap(lineRenderer);
}

}  // namespace board
