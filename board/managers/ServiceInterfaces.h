/*
 * Declares the contracts through which the managers use each other without including the concrete
 * classes. The move validator and the center manager, for example, register themselves on the
 * event bus during set-up, and users fetch plain pointers from it that they do not own. Nodes and
 * centers are passed by pointer or reference, so forward declarations are enough here.
 */
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "board/rules/HexCoord.h"
#include "board/rules/User.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Routine.h"

namespace board {
class Center;
class Node;
}  // namespace board

// The services the managers find through the bus, one small interface each.
namespace board::GamePlay::Managers {

using NodePair = std::pair<Node*, Node*>;

class IGridProvider {
 public:
  virtual ~IGridProvider() = default;
  virtual std::vector<std::pair<HexCoord, Node*>> GetAllNodes() const = 0;
  // The return value tells whether the coordinate has a node; read the out pointer only after
  // true.
  virtual bool TryGetNode(HexCoord c, Node*& node) const = 0;
  virtual int GetHexDistance(HexCoord a, HexCoord b) const = 0;
  virtual std::array<HexCoord, 6> GetNeighbors(HexCoord c) const = 0;
  virtual std::vector<Node*> GetPathBetweenNodes(const Node* start, const Node* end) const = 0;
  virtual engine::Vector3 HexToWorld(HexCoord c) const = 0;
};

class ICenterProvider {
 public:
  virtual ~ICenterProvider() = default;
  // In the center manager these are the centers not yet completed by a line or marked as clicked;
  // GetAllCenters keeps both.
  virtual std::vector<Center*> GetActiveCenters() const = 0;
  virtual std::vector<Center*> GetAllCenters() const = 0;
  virtual void MarkCenterAsClicked(Center& center) = 0;
  virtual void MarkCenterAsActivated(Center& center) = 0;
};

class IMoveValidator {
 public:
  virtual ~IMoveValidator() = default;
  virtual bool CanPlaceLine(const Node* a, const Node* b) const = 0;
  virtual std::vector<NodePair> GetAllAvailableMoves() const = 0;
  virtual void RemoveMove(const Node* a, const Node* b) = 0;
};

class IGameStateManager {
 public:
  virtual ~IGameStateManager() = default;
  virtual User CurrentUser() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsGameCompleted() const = 0;
  virtual int CurrentPlayerLevel() const = 0;
  virtual void StartPlayerTurn() = 0;
  virtual void StartAITurn() = 0;
  virtual void CompleteGame() = 0;
};

class ILineCreator {
 public:
  virtual ~ILineCreator() = default;
  virtual void CreateLine(Node* node1, Node* node2) = 0;
};

class IAsyncLineCreator {
 public:
  virtual ~IAsyncLineCreator() = default;
  // In LineCreator the line is placed only at the end of the routine, and not at all if one of the
  // nodes is destroyed on the way.
  virtual engine::Routine CreateLineAsync(Node* node1, Node* node2) = 0;
};

class IInputHandler {
 public:
  virtual ~IInputHandler() = default;
  virtual void EnableInput() = 0;
  virtual void DisableInput() = 0;
  // In InputController the lock is separate from the enabled switch, so UnlockInput alone does not
  // bring input back after DisableInput.
  virtual void LockInput() = 0;
  virtual void UnlockInput() = 0;
};

class IHintProvider {
 public:
  virtual ~IHintProvider() = default;
  virtual void ShowHint() = 0;
  virtual void HideHint() = 0;
  virtual bool IsHintActive() const = 0;
};

}  // namespace board::GamePlay::Managers
