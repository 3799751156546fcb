#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/lattice/Center.h"
#include "board/lattice/CenterPool.h"
#include "board/lattice/Node.h"
#include "board/lattice/NodePool.h"
#include "board/pieces/Chess.h"
#include "board/pieces/Container.h"
#include "board/ropes/GameRope.h"
#include "board/ropes/GameRopePool.h"
#include "board/rules/Board.h"
#include "board/rules/CenterList.h"
#include "board/rules/HexCoord.h"
#include "board/rules/LevelRecipes.h"
#include "board/rules/OperationType.h"
#include "board/rules/User.h"
#include "board/service/HintTarget.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/MoveCalculator.h"
#include "match/rules/Move.h"
#include "shell/SceneServices.h"
#include "shell/pools/SimplePool.h"

namespace board {

class Tutorial;

// The board service of one match. It owns the match's board state (the rules
// core's Board) and mirrors it in scene objects: nodes, centers and ropes from
// the pools, the touch input that turns a drag into a line, the bot's and the
// peer's animated lines, the hint, the boosters and the board's life cycle.
// No scene object holds a rule the board state lacks.
//
// Life cycle: Init (build the lattice and park the table) -> ShowLevel (deal
// the level, slide the table in, start the tutorial, reveal gold) -> turns:
// PlayerMove / AIMove open a turn, a line is drawn (touch, AnimateLine),
// GetReadyCenters hands the completed centers to the mover -> HideTable (and
// ReturnTable after a revive) -> teardown when the object is destroyed: every
// node, center, rope and piece goes back to its pool.
//
// Touch input (each frame while input is open): idle -> pressed (a start node
// selected, a rope under the finger, markers on the possible end nodes) ->
// idle on release (a line drawn, cancelled or refused).
class MainService : public engine::Component {
 public:
  using NodePair = std::pair<Node*, Node*>;
  // A seat's supply: each of its containers with the pieces still in it, in
  // the order they were filled.
  using PieceSupply = std::vector<std::pair<engine::Ref<Container>, std::vector<engine::Ref<Chess>>>>;

  // ---- authored (copied with the match manager's template)
  int hexRadius = 3;
  static constexpr float nodeSpacing = 1.0f;
  engine::Ref<engine::GameObject> highlighTransform;
  engine::Ref<HintTarget> hintTarget;
  engine::LayerMask nodeLayerMask;
  engine::LayerMask planeLayerMask;
  engine::LayerMask centerMask;
  engine::Ref<engine::GameObject> gameTable;
  engine::Ref<engine::GameObject> gamePlace;
  engine::Ref<engine::GameObject> newGamePlace;
  std::shared_ptr<engine::Material> groundMat;
  bool LongRope = false;
  // The level recipes; loaded from the levels file when none were given.
  std::shared_ptr<const LevelRecipes> levels;
  engine::Ref<engine::Transform> nodeParent;
  engine::Ref<engine::Transform> centerParent;
  engine::Ref<engine::Transform> lineParent;
  engine::Ref<GameRope> dragLine;
  bool isTesting = false;
  int playerLevel = 1;
  float heightDiff = 0.02f;
  engine::Ref<Tutorial> tutorialPanel;
  // A board opened on its own (the debug menu, the desktop's board command)
  // shows this 1-based level and gold streak instead of the player's.
  std::optional<int> forcedLevel;
  std::optional<int> forcedGoldStreak;

  // ---- turn state
  User currentUser = User::Player;
  bool allowToMakeRope = false;
  engine::Ref<Node> lastHiglightedNode;
  engine::Ref<GameRope> currentlyUsingRope;
  std::vector<engine::Ref<Node>> selectedNodes;
  std::vector<engine::Ref<Node>> currentHighlightNodes;
  // Always empty; only ResetCenters reads it.
  std::vector<engine::Ref<Center>> selectedCenters;
  int additionalMoves = 0;
  engine::RoutineHandle hitRoutine;
  bool hammerBoosterActive = false;
  bool hintActivated = false;
  std::optional<match::rules::Move> lastBestMove;  // lattice node indices (NodeAt)

  // ---- events and switches
  // Raised for every created line, before its rope is made.
  static inline engine::Event<Node*, Node*> OnLineBuiltOnline;
  // The in-match booster buttons follow this (off at a press, on after a
  // cancelled release).
  engine::Event<bool> OnActivateBoosters;
  // Suspends all board touch input (booster panel, shop, hammer); the scene
  // services' LockBoardTouch sets the same flag.
  static inline bool& TouchLocked = shell::SceneServices::boardTouchLocked;

  MainService() = default;
  // A copy (of the match manager's template) takes the authored values only;
  // it builds its own board when it is initialised.
  MainService(const MainService& other);
  MainService& operator=(const MainService&) = delete;

  // ---- lattice
  void GenerateHexGrid();
  static std::array<HexCoord, 6> GetNeighbors(HexCoord c) { return board::GetNeighbors(c); }
  static engine::Vector3 HexToWorld(HexCoord c);
  static int GetHexDistance(HexCoord a, HexCoord b) { return board::GetHexDistance(a, b); }
  bool TryGetNode(HexCoord c, Node*& node) const;
  // The lattice in insertion order (q, then r, ascending).
  std::vector<std::pair<HexCoord, Node*>> GetAllNodes() const;
  engine::Vector2 GetNodePositionOnCanvas(HexCoord c, const engine::RectTransform& rect,
                                          const engine::Camera* canvasCamera) const;
  Node* NodeAt(int index) const;

  // ---- lines
  bool CanPlaceLine(const Node* a, const Node* b) const;
  virtual void CreateLineInternal(Node* node1, Node* node2);
  std::vector<Node*> GetPathBetweenNodes(const Node* start, const Node* end) const;
  static std::string GetLineKey(HexCoord c1, HexCoord c2) { return board::GetLineKey(c1, c2); }
  void PlayerMove(User user);
  void AIMove();
  bool IsRunning() const { return _isRunning; }
  // Completes once the line of the turn PlayerMove or AIMove opened is drawn
  // (a refused line keeps the turn open; a board that is gone ends it) and hands the mover the completed
  // centers it can fill, as GetReadyCenters orders them, in `ready`.
  engine::Routine DrawnLine(int chips, std::int64_t opponentStack, std::vector<Center*>& ready);
  void ResetIsRunning() { _isRunning = false; }
  // Draws a line of the bot or of the online peer with a one-second rope. A
  // line that comes while a rope is still in use waits its turn and is drawn
  // once the rope is free; at the match end it is dropped.
  engine::Routine AnimateLine(Node* node1, Node* node2);
  void SetLongRope();
  // The legal lines still open, earlier-inserted node first, in list order.
  std::vector<NodePair> allAvailableMoves() const;

  // ---- turn results and services
  void Init(bool online);
  engine::Routine ShowLevel(int playerIndex);
  void BuildLevel();
  void SetLevel(int level) { playerLevel = level; }
  // The completed centers in the order the mover fills them; it always hands
  // them over, so the list of completed centers is emptied either way.
  std::vector<Center*> GetReadyCenters(const PieceSupply& supply, std::int64_t opponentStack);
  std::vector<Center*> GetReadyCenters(int chips, std::int64_t opponentStack);
  std::vector<match::rules::Move> GetAllPossibleMoves(User user) const;
  // The evaluator of this board (prepared when a level is shown): the hint and
  // the sandbox bot choose their lines with it.
  match::rules::ScoreCalculator& Calculator() { return moveCalculator_.Get(); }
  void ShowHint();
  // Deals one center afresh (a scripted board: the debug menu, scene tests).
  void SetCenterDeal(int center, OperationType type, float value);
  // Restarts the idle-hint timer (stopping a running one) on the first level
  // outside the tutorial.
  void RestartIdleHint();
  void ShuffleField();
  void HammerBooster();
  void HideTable();
  void ReturnTable();

  std::vector<Center*> Centers() const;
  std::vector<Center*> TotalCenters() const;
  std::vector<Center*> centersToClick() const;
  bool GameCompleted() const { return gameCompleted; }
  bool IsOnline() const { return _isOnline; }
  Tutorial* TutorialPanel() const { return tutorialPanel.Get(); }
  int TotalMatches() const { return board_ ? board_->TotalMatches() : 0; }
  // The match's board state (null before Init).
  const Board* BoardState() const { return board_.get(); }
  bool IsTutorialRunning() const;

  // ---- component
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { quitting_ = true; }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  virtual void SetOperations();
  void GenerateTriangleCenters();
  void CalculateAllAvailableMoves();

 private:
  friend class TableTemplate;

  // Touch input.
  void HandleMouseClick();
  void HandleDrag();
  void TryPlaceLine();
  void NudgeNeighbours(const Node& pressed);
  void StartLine(Node& node, bool tutorial);
  void CancelSelection();
  void FinishRelease(Node* start);
  void NarrowHighlights();
  void ReturnMarkers();
  bool RaycastNode(Node*& node) const;
  bool EndHammerTurn();

  // Services.
  engine::Routine ShowHitRoutine();
  engine::Routine ActivateRope(engine::Ref<GameRope> rope);
  void ResetCenters();
  engine::Vector3 Lift() const;
  int LevelNumber() const;
  int GoldStreak() const;
  int OnlineLevel() const;
  void ActivateBoosters(bool active) { OnActivateBoosters.Raise(active); }
  void Teardown();

  std::shared_ptr<Board> board_;
  match::MoveCalculator moveCalculator_;
  std::vector<engine::Ref<Node>> nodes_;
  std::vector<engine::Ref<Center>> totalCenters_;
  CenterList centersToClick_;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<GameRopePool> _ropePool;
  engine::Ref<CenterPool> _centerPool;
  engine::Ref<NodePool> _nodePool;
  std::unique_ptr<shell::SimplePool<engine::SpriteRenderer>> nodeHighlightPool;
  std::vector<engine::Ref<engine::GameObject>> ownedObjects_;
  std::deque<int> lineQueue_;
  int nextLineTicket_ = 0;
  bool gameCompleted = false;
  bool _isOnline = false;
  bool _isRunning = false;
  bool quitting_ = false;
};

}  // namespace board
