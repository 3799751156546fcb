#include "progression/cards/ChessUpgradeBoard.h"

#include <string>

#include "board/build/BoardMeshes.h"
#include "board/build/SceneParts.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/cards/BuyBoxMgr.h"
#include "progression/cards/ChessUpgradeInput.h"
#include "progression/cards/CollectablePuzzle.h"
#include "progression/cards/CollectedCard.h"
#include "progression/cards/CollectionMgr.h"
#include "progression/cards/EnhancedTutorial.h"
#include "progression/cards/GiftBox.h"
#include "progression/cards/NewItemScreen.h"
#include "progression/cards/OpenBoxMenu.h"
#include "progression/cards/OpenBoxMoney.h"
#include "progression/cards/SelectBuyTypeMenu.h"
#include "progression/rules/GiftBoxSettings.h"
#include "shell/SceneKit.h"
#include "shell/localisation/FormattedTranslator.h"
#include "shell/style/UiStyle.h"

namespace progression {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::World;
using shell::SceneKit;

constexpr float SlotStep = 1.1f;

engine::RectTransform& Rect(GameObject& object) {
  return static_cast<engine::RectTransform&>(object.transform());
}

GameObject& At(GameObject& object, Vector2 position) {
  Rect(object).SetAnchoredPosition(position);
  return object;
}

GameObject& Card(World& world, const char* name, Transform& parent, Vector2 size, Vector2 position,
                 engine::Color color) {
  GameObject& panel = At(SceneKit::Panel(world, name, parent, size), position);
  panel.AddComponent<engine::Image>().SetColor(color);
  return panel;
}

engine::Image& Icon(World& world, const char* name, Transform& parent, const std::string& sprite,
                    Vector2 size, Vector2 position = {}) {
  engine::Image& image = SceneKit::Picture(world, name, parent, size);
  image.SetSprite(sprite);
  At(image.gameObject(), position);
  return image;
}

// The sheet's key of a box type's title and of a piece's name.
std::string BoxTitleKey(BoxType type) {
  switch (type) {
    case BoxType::AnyChips:
      return "Ui.box.anychips";
    case BoxType::AtLeastOneNew:
      return "Ui.box.atleastonenew";
    case BoxType::AtLeastOneStrongNew:
      return "Ui.box.atleastonestrongnew";
    case BoxType::Tutorial:
      return "Ui.box.tutorial";
  }
  return "Ui.box.anychips";
}

std::string ChessKey(board::ChessType type) {
  std::string name = ChessTypeName(type);
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return "Chess." + name;
}

// "Parts: 9" in the player's language; the count after the word reads in every language
// without plural forms.
void PartsCount(World& world, Transform& parent, int count) {
  engine::Label& label = SceneKit::Text(world, "Parts", parent, "", {0, -10});
  auto& translator = label.gameObject().AddComponent<shell::FormattedTranslator>();
  translator.keys = {"Ui.cards.parts"};
  translator.SetFormattedString("{0}: " + std::to_string(count));
  translator._onEnable = true;
}

std::shared_ptr<engine::Material> Colour(const char* name, engine::Color color) {
  auto material = engine::Material::Create(name);
  material->SetColor(color);
  return material;
}

void BuildVisual(World& world, ChessUpgradeMgr& mgr) {
  GameObject& visual = world.CreateObject("ChessUpgradeVisual");
  visual.transform().SetPosition({ChessUpgradeBoard::BoardX, 0, 0});
  mgr.Visual = &visual;
  GameObject& cameraObject = world.CreateObject("ChessCamera", &visual.transform());
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetDepth(1);
  camera.SetClearFlags(engine::CameraClearFlags::Skybox);
  const Vector3 centre{ChessUpgradeBoard::BoardX, 0, SlotStep};
  const engine::Quaternion look = engine::Quaternion::Euler(55, 0, 0);
  cameraObject.transform().SetPositionAndRotation(centre - (look * Vector3::forward()) * 11.0f, look);
  mgr.chessCamera = &camera;
  const auto light = Colour("SlotLight", {0.93f, 0.89f, 0.80f, 1});
  const auto dark = Colour("SlotDark", {0.55f, 0.42f, 0.33f, 1});
  const auto glow = Colour("SlotHighlight", {1.0f, 0.85f, 0.25f, 0.7f});
  board::SceneParts::Mesh(world, "BoardBase", visual.transform(), board::BoardMeshes::Disc(0.5f, 0.1f),
                          Colour("BoardBase", {0.30f, 0.22f, 0.18f, 1}), {0, -0.08f, SlotStep},
                          {12, 1, 4.4f});
  for (int slot = 0; slot < static_cast<int>(ChessUpgradeMgr::Slots); ++slot) {
    const int row = slot / 5;
    const int column = slot % 5;
    GameObject& pivot = world.CreateObject("Slot" + std::to_string(slot), &visual.transform());
    pivot.transform().SetLocalPosition(
        {(static_cast<float>(column) - 2) * SlotStep, 0, static_cast<float>(row) * SlotStep});
    pivot.SetLayer(ChessUpgradeBoard::SlotLayer);
    pivot.AddComponent<engine::BoxCollider>().SetSize({SlotStep, 0.3f, SlotStep});
    board::SceneParts::Mesh(world, "Tile", pivot.transform(), board::BoardMeshes::Disc(0.5f, 0.06f),
                            (row + column) % 2 == 0 ? light : dark, {0, -0.03f, 0}, {1, 1, 1});
    mgr.ChessPivots.emplace_back(&pivot.transform());
  }
  GameObject& highlight = SceneKit::Hidden(world.CreateObject("Highlight", &visual.transform()));
  board::SceneParts::Mesh(world, "Glow", highlight.transform(), board::BoardMeshes::Disc(0.55f, 0.02f), glow);
  GameObject& pivot = world.CreateObject("NewItemPivot", &visual.transform());
  pivot.transform().SetPositionAndRotation(centre + Vector3{0, 3.5f, -2.5f},
                                           engine::Quaternion::Euler(-20, 0, 0));
  auto& input = visual.AddComponent<ChessUpgradeInput>();
  input.cam = &camera;
  input.chessLayer = engine::LayerMask(1 << ChessUpgradeBoard::SlotLayer);
  input.highlight = &highlight;
  mgr.input = &input;
}

GiftBox& BuildGiftBox(World& world, Transform& parent, const char* name, const GiftBoxEntry& entry, float y) {
  GameObject& row = Card(world, name, parent, {1000, 300}, {0, y}, {0.98f, 0.92f, 0.80f, 1});
  auto& box = row.AddComponent<GiftBox>();
  box.BoxPrice = entry.price;
  box.BoxConfig = entry.config;
  Icon(world, "GiftIcon", row.transform(), "gift", {200, 200}, {-350, 0});
  SceneKit::TranslatedText(world, "Name", row.transform(), BoxTitleKey(entry.config.boxType), {0, 70});
  PartsCount(world, row.transform(), entry.config.chipsCountInBox);
  box.buyBoxBtn = &shell::Styled(
      SceneKit::Button(world, "BuyButton", row.transform(), "", {330, -40}, {280, 120}), shell::UiStyle::Buy);
  if (entry.config.boxType == BoxType::Tutorial) {
    SceneKit::TranslatedText(world, "Price", box.buyBoxBtn->transform(), "Ui.block.free");
  } else {
    box.priceText = &SceneKit::Text(world, "Price", box.buyBoxBtn->transform(), "");
  }
  return box;
}

void BuildSelectBuyType(World& world, Transform& parent) {
  GameObject& menu = SceneKit::Panel(world, "SelectBuyTypeMenu", parent);
  menu.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  auto& select = menu.AddComponent<SelectBuyTypeMenu>();
  GameObject& panel = Card(world, "Panel", menu.transform(), {900, 700}, {0, 0}, {0.98f, 0.92f, 0.80f, 1});
  select.panelRoot = &Rect(panel);
  SceneKit::TranslatedText(world, "Title", panel.transform(), "Ui.cards.howtopay", {0, 250});
  select.buyButton = &shell::Styled(
      SceneKit::Button(world, "BuyButton", panel.transform(), "", {0, 60}, {600, 150}), shell::UiStyle::Buy);
  select.buyPriceText = &SceneKit::Text(world, "Price", select.buyButton->transform(), "");
  select.buyWithDiscountButton = &shell::Styled(
      SceneKit::Button(world, "BuyWithDiscountButton", panel.transform(), "", {0, -140}, {600, 150}),
      shell::UiStyle::Reward);
  Icon(world, "VideoIcon", select.buyWithDiscountButton->transform(), "play", {90, 90}, {-230, 0});
  select.buyWithDiscountPriceText =
      &SceneKit::Text(world, "Price", select.buyWithDiscountButton->transform(), "");
  select.closeButton =
      &shell::Styled(SceneKit::Button(world, "CloseButton", panel.transform(), "X", {380, 280}, {120, 120}),
                     shell::UiStyle::Close);
}

void BuildBuyMenu(World& world, Transform& screen, ChessUpgradeMgr& mgr, const GiftBoxSettings& settings) {
  GameObject& menu = SceneKit::Panel(world, "BuyBoxMenu", screen);
  menu.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.55f});
  auto& buy = menu.AddComponent<BuyBoxMgr>();
  GameObject& panel =
      Card(world, "BoxesPanel", menu.transform(), {1100, 1500}, {0, -200}, {0.36f, 0.24f, 0.62f, 1});
  buy.buyBoxMenu = &Rect(panel);
  SceneKit::TranslatedText(world, "Title", panel.transform(), "Ui.cards.giftboxes", {0, 640});
  buy.moneyText = &SceneKit::Text(world, "Money", panel.transform(), "", {0, 540});
  buy.closeBtn =
      &shell::Styled(SceneKit::Button(world, "CloseButton", panel.transform(), "X", {470, 680}, {120, 120}),
                     shell::UiStyle::Close);
  buy.giftBoxes.emplace_back(
      &BuildGiftBox(world, panel.transform(), "TutorialBox", settings.tutorialBox, 250));
  for (std::size_t i = 0; i < settings.boxes.size(); ++i) {
    const float y = 250 - 380 * static_cast<float>(i);
    buy.giftBoxes.emplace_back(&BuildGiftBox(
        world, panel.transform(), ("GiftBox" + std::to_string(i + 1)).c_str(), settings.boxes[i], y));
  }
  for (int i = 0; i < 3; ++i) {
    GameObject& line = Card(world, ("Separator" + std::to_string(i)).c_str(), panel.transform(), {900, 8},
                            {0, 60 - 380 * static_cast<float>(i)}, {1, 1, 1, 0.5f});
    buy.giftBoxSeparators.emplace_back(&line);
  }
  BuildSelectBuyType(world, menu.transform());
  mgr.buyBoxMgr = &buy;
}

void BuildOpenBoxMenu(World& world, Transform& screen, ChessUpgradeMgr& mgr) {
  GameObject& menu = SceneKit::Panel(world, "OpenBoxMenu", screen);
  menu.AddComponent<engine::Image>().SetColor({0.12f, 0.08f, 0.25f, 0.94f});
  auto& open = menu.AddComponent<OpenBoxMenu>();
  open.canvasGroup = &menu.AddComponent<engine::CanvasGroup>();
  GameObject& pivot = At(SceneKit::Panel(world, "BoxPivot", menu.transform(), {10, 10}), {0, 350});
  open.boxPivotPos = &Rect(pivot);
  open.giftBox = &Icon(world, "GiftBoxModel", menu.transform(), "gift", {420, 420}, {0, 350}).gameObject();
  GameObject& rewards = SceneKit::Panel(world, "RewardItems", menu.transform(), {1242, 1200});
  open.rewardItemRoot = &Rect(rewards);
  for (int i = 0; i < 9; ++i) {
    GameObject& cardObject = Card(world, ("Card" + std::to_string(i)).c_str(), rewards.transform(),
                                  {220, 280}, {}, {0.98f, 0.92f, 0.80f, 1});
    auto& card = cardObject.AddComponent<CollectedCard>();
    card.backGround = &Icon(world, "Picture", cardObject.transform(), "card", {180, 180}, {0, 30});
    card.puzzleImage = &Icon(world, "Part", cardObject.transform(), "star", {70, 70}, {70, 100});
    card.newText =
        &SceneKit::TranslatedText(world, "NewText", cardObject.transform(), "Ui.cards.new", {0, -100})
             .gameObject();
    card.dublicateText = &SceneKit::TranslatedText(world, "DuplicateText", cardObject.transform(),
                                                   "Ui.cards.duplicate", {0, -100})
                              .gameObject();
    for (int s = 0; s < 5; ++s) {
      card.activeStars[static_cast<std::size_t>(s)] =
          &Icon(world, ("Stars" + std::to_string(s + 1)).c_str(), cardObject.transform(),
                "star" + std::to_string(s + 1), {40.0f * static_cast<float>(s + 1), 40}, {0, -60})
               .gameObject();
    }
    card.trail = &SceneKit::Hidden(SceneKit::Panel(world, "Trail", cardObject.transform(), {30, 30}));
    open.cardPool.emplace_back(&card);
  }
  for (int i = 0; i < 5; ++i) {
    GameObject& label = SceneKit::Panel(world, "Money" + std::to_string(i), rewards.transform(), {240, 100});
    auto& money = label.AddComponent<OpenBoxMoney>();
    money.moneyAmount = &SceneKit::Text(world, "Amount", label.transform(), "");
    open.moneyPool.emplace_back(&money);
  }
  open.openBoxBtn = &shell::Styled(SceneKit::TranslatedButton(world, "OpenButton", menu.transform(),
                                                              "Ui.cards.open", {0, -650}, {420, 150}),
                                   shell::UiStyle::Reward);
  open.collectBtn = &shell::Styled(SceneKit::TranslatedButton(world, "CollectButton", menu.transform(),
                                                              "Ui.cards.collect", {0, -650}, {420, 150}),
                                   shell::UiStyle::Reward);
  mgr.openBoxMenu = &open;
}

void BuildCollection(World& world, Transform& screen, ChessUpgradeMgr& mgr, const GiftBoxSettings& settings) {
  GameObject& menu = SceneKit::Panel(world, "CollectionMenu", screen);
  menu.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.55f});
  auto& collection = menu.AddComponent<CollectionMgr>();
  GameObject& panel =
      Card(world, "CollectionPanel", menu.transform(), {1150, 1900}, {0, -200}, {0.36f, 0.24f, 0.62f, 1});
  collection.collectionMenu = &Rect(panel);
  SceneKit::TranslatedText(world, "Title", panel.transform(), "Ui.cards.collection", {0, 860});
  collection.closeButton =
      &shell::Styled(SceneKit::Button(world, "CloseButton", panel.transform(), "X", {500, 870}, {120, 120}),
                     shell::UiStyle::Close);
  for (std::size_t i = 0; i < settings.puzzles.size(); ++i) {
    const PuzzleEntry& entry = settings.puzzles[i];
    const float x = i % 2 == 0 ? -280.0f : 280.0f;
    const float y = 560 - 560 * static_cast<float>(i / 2);
    GameObject& frame = Card(world, (entry.name + "Puzzle").c_str(), panel.transform(), {500, 520},
                             {i == 4 ? 0 : x, y}, {0.98f, 0.92f, 0.80f, 1});
    auto& puzzle = frame.AddComponent<CollectablePuzzle>();
    puzzle.PuzzleName = entry.name;
    puzzle.ChessType = entry.chessType;
    puzzle.defaultSprite = "card_back";
    puzzle.puzzleSprite = CollectedCard::Picture(entry.chessType);
    puzzle.pictureBack =
        &Icon(world, "Picture", frame.transform(), puzzle.defaultSprite, {420, 420}, {0, 20});
    puzzle.pictureBack->SetColor({1, 1, 1, 0.1f});
    for (int cell = 0; cell < 9; ++cell) {
      const float cx = static_cast<float>(cell % 3 - 1) * 140;
      const float cy = 20 - static_cast<float>(cell / 3 - 1) * 140;
      engine::Image& part = Icon(world, ("Part" + std::to_string(cell)).c_str(), frame.transform(),
                                 puzzle.puzzleSprite + "_part" + std::to_string(cell), {136, 136}, {cx, cy});
      part.SetColor({0.95f, 0.75f, 0.35f, 1});
      part.gameObject().SetActive(false);
      puzzle.PuzzleParts[static_cast<std::size_t>(cell)] = &part;
    }
    SceneKit::TranslatedText(world, "Name", frame.transform(), ChessKey(entry.chessType), {0, -225});
    // Over the finished picture's lower edge, clear of the name below it.
    puzzle.collectButton =
        &shell::Styled(SceneKit::TranslatedButton(world, "CollectButton", frame.transform(),
                                                  "Ui.cards.collect", {0, -140}, {320, 90}),
                       shell::UiStyle::Reward);
    puzzle.collectButton->gameObject().SetActive(false);
    collection.CollectablePuzzles.emplace_back(&puzzle);
  }
  mgr.collectionMgr = &collection;
  menu.SetActive(false);
}

void BuildEnhancedTutorial(World& world, Transform& screen, ChessUpgradeMgr& mgr) {
  GameObject& popup = SceneKit::Panel(world, "EnhancedTutorial", screen);
  popup.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.7f});
  auto& tutorial = popup.AddComponent<EnhancedTutorial>();
  tutorial.canvasGroup = &popup.AddComponent<engine::CanvasGroup>();
  GameObject& panel =
      Card(world, "Panel", popup.transform(), {1000, 900}, {0, 100}, {0.98f, 0.92f, 0.80f, 1});
  tutorial.chessText = &SceneKit::Text(world, "ChessName", panel.transform(), "", {0, 330});
  // Each piece animates between the same two positions inside a holder of its own side, so
  // the pawn stays on the left of the knight it turns into.
  GameObject& leftSide = At(SceneKit::Panel(world, "LeftSide", panel.transform(), {220, 220}), {-250, 60});
  GameObject& left = SceneKit::Panel(world, "LeftChess", leftSide.transform(), {220, 220});
  tutorial.leftChess = &Rect(left);
  tutorial.leftCanvasGroup = &left.AddComponent<engine::CanvasGroup>();
  Icon(world, "Pawn", left.transform(), "card_pawn", {200, 200});
  tutorial.leftChessText = &SceneKit::Text(world, "LeftText", panel.transform(), "+ 100", {-250, -120});
  GameObject& rightSide = At(SceneKit::Panel(world, "RightSide", panel.transform(), {220, 220}), {250, 60});
  GameObject& right = SceneKit::Panel(world, "RightChess", rightSide.transform(), {220, 220});
  tutorial.rightChess = &Rect(right);
  tutorial.rightCanvasGroup = &right.AddComponent<engine::CanvasGroup>();
  for (auto kind : {board::ChessType::Knight, board::ChessType::Rook, board::ChessType::Bishop,
                    board::ChessType::Queen, board::ChessType::King})
    Icon(world, ChessTypeName(kind), right.transform(), CollectedCard::Picture(kind), {200, 200});
  tutorial.rightChessText = &SceneKit::Text(world, "RightText", panel.transform(), "", {250, -120});
  tutorial.chessStartPos = {0, 0};
  tutorial.chessTargetPos = {0, 0};
  tutorial.tutorialText = &SceneKit::Text(world, "TutorialText", panel.transform(), "", {0, -260});
  tutorial.closeBtn = &shell::Styled(
      SceneKit::TranslatedButton(world, "CloseButton", popup.transform(), "Ui.ok", {0, -500}, {360, 140}),
      shell::UiStyle::Go);
  mgr.enhancedTutorial = &tutorial;
  mgr.explanationPopup = &popup;
  popup.SetActive(false);
}

void BuildNewItemScreen(World& world, Transform& screen, ChessUpgradeMgr& mgr) {
  GameObject& popup = SceneKit::Panel(world, "NewItemScreen", screen);
  auto& item = popup.AddComponent<NewItemScreen>();
  GameObject& banner =
      Card(world, "Banner", popup.transform(), {900, 420}, {0, 700}, {0.36f, 0.24f, 0.62f, 0.95f});
  SceneKit::TranslatedText(world, "Title", banner.transform(), "Ui.cards.newpiece", {0, 130});
  item.chessName = &SceneKit::Text(world, "ChessName", banner.transform(), "", {0, 20});
  item.chessBoost = &SceneKit::Text(world, "ChessBoost", banner.transform(), "", {0, -90});
  item.collectBtn = &shell::Styled(SceneKit::TranslatedButton(world, "CollectButton", popup.transform(),
                                                              "Ui.cards.collect", {0, -700}, {420, 150}),
                                   shell::UiStyle::Reward);
  if (mgr.Visual) {
    if (Transform* pivot = mgr.Visual->transform().Find("NewItemPivot")) item.pivot = pivot;
  }
  mgr.newItemPopup = &item;
  mgr.newItemScreen = &popup;
  popup.SetActive(false);
}

void BuildBoardControls(World& world, Transform& screen, ChessUpgradeMgr& mgr) {
  SceneKit::TranslatedText(world, "Title", screen, "Ui.cards.pieces", {0, 1050});
  engine::Button& collection =
      shell::Styled(SceneKit::TranslatedButton(world, "CollectionButton", screen, "Ui.cards.collection",
                                               {-300, -800}, {460, 170}),
                    shell::UiStyle::Cards);
  mgr.collectionButton = &collection.gameObject();
  mgr.collectionNotification = &SceneKit::Hidden(
      Icon(world, "Notification", collection.transform(), "star", {60, 60}, {210, 70}).gameObject());
  mgr.CollectionTutorialFinger = &SceneKit::Hidden(
      Icon(world, "TutorialFinger", collection.transform(), "finger", {130, 130}, {0, -150}).gameObject());
  engine::Button& buy = shell::Styled(
      SceneKit::TranslatedButton(world, "BuyBoxButton", screen, "Ui.cards.boxes", {300, -800}, {460, 170}),
      shell::UiStyle::Buy);
  Icon(world, "GiftIcon", buy.transform(), "gift", {90, 90}, {-170, 0});
  mgr.buyBoxButton = &buy.gameObject();
  mgr.buyNotification = &SceneKit::Hidden(
      Icon(world, "Notification", buy.transform(), "star", {60, 60}, {210, 70}).gameObject());
  mgr.BuyBoxTutorialFinger = &SceneKit::Hidden(
      Icon(world, "TutorialFinger", buy.transform(), "finger", {130, 130}, {0, -150}).gameObject());
  GameObject& hint =
      SceneKit::Hidden(Card(world, "RearrangeHint", screen, {900, 160}, {0, 650}, {0, 0, 0, 0.55f}));
  SceneKit::TranslatedText(world, "Text", hint.transform(), "Ui.cards.rearrange", {0, 0});
  mgr.rearrangeHint = &hint;
  mgr.rearrangeFinger =
      &Icon(world, "RearrangeFinger", hint.transform(), "finger", {130, 130}, {375, -170}).gameObject();
  // Merge mode only: the pawn purchase and the free cash.
  GameObject& money =
      SceneKit::Hidden(Card(world, "MoneyContainer", screen, {600, 120}, {0, 900}, {0, 0, 0, 0.4f}));
  mgr.moneyContainer = &money;
  mgr.freeCashText = &SceneKit::Text(world, "FreeCash", money.transform(), "");
  engine::Button& buyChess = shell::Styled(
      SceneKit::Button(world, "BuyChessButton", screen, "", {0, -800}, {460, 170}), shell::UiStyle::Buy);
  buyChess.gameObject().SetActive(false);
  mgr.buyChessButton = &buyChess;
  mgr.chessPriceText = &SceneKit::Text(world, "Price", buyChess.transform(), "");
  mgr.clickToBuyHint = &SceneKit::Hidden(
      Icon(world, "ClickToBuyFinger", buyChess.transform(), "finger", {130, 130}, {0, -150}).gameObject());
  mgr.dragToMergeHint =
      &SceneKit::Hidden(Card(world, "DragToMergeHint", screen, {900, 160}, {0, 650}, {0, 0, 0, 0.55f}));
  SceneKit::TranslatedText(world, "Text", mgr.dragToMergeHint->transform(), "Ui.cards.merge");
}

}  // namespace

void ChessUpgradeBoard::Build(World& world, GameObject& screen, ChessUpgradeMgr& mgr,
                              const GiftBoxSettings& settings) {
  BuildVisual(world, mgr);
  Transform& ui = screen.transform();
  BuildBoardControls(world, ui, mgr);
  BuildBuyMenu(world, ui, mgr, settings);
  BuildCollection(world, ui, mgr, settings);
  BuildOpenBoxMenu(world, ui, mgr);
  BuildEnhancedTutorial(world, ui, mgr);
  BuildNewItemScreen(world, ui, mgr);
  mgr.chessUpgradeScreen = &screen;
}

}  // namespace progression
