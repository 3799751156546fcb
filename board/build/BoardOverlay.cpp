/*
 * Builds the board's two screens in code, as trees of UI objects whose parts are handed to the
 * component on each root. Small helpers make a sized and placed object, then put an image or a
 * label on it; the two builders wire these into the component's fields, load its data from the
 * assets and switch the root off last. Data that fails to load is logged and the screen is still
 * returned. BuildTutorial makes its own canvas, while BuildExplainer needs one passed in.
 */
#include "board/build/BoardOverlay.h"

#include "board/tutorial/TutorialLevelsFile.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/localisation/Translator.h"
#include "shell/style/PanelStyle.h"

namespace board {

namespace {

// The cast is unchecked, so the object must carry a RectTransform, as those from CreateUIObject
// do; with a plain world object the behaviour would be undefined.
engine::RectTransform& Rect(engine::GameObject& object) {
  return static_cast<engine::RectTransform&>(object.transform());
}

engine::GameObject& Ui(engine::World& world, std::string name, engine::Transform& parent,
                       engine::Vector2 size, engine::Vector2 position = {}) {
  engine::GameObject& object = world.CreateUIObject(std::move(name), &parent);
  Rect(object).SetSizeDelta(size);
  Rect(object).SetAnchoredPosition(position);
  return object;
}

engine::Image& Picture(engine::World& world, std::string name, engine::Transform& parent,
                       engine::Vector2 size, engine::Color color, engine::Vector2 position = {}) {
  auto& image = Ui(world, std::move(name), parent, size, position).AddComponent<engine::Image>();
  image.SetColor(color);
  return image;
}

engine::Label& Text(engine::World& world, std::string name, engine::Transform& parent, engine::Vector2 size,
                    engine::Vector2 position, float fontSize) {
  auto& label = Ui(world, std::move(name), parent, size, position).AddComponent<engine::Label>();
  label.SetFontSize(fontSize);
  return label;
}

engine::GameObject& Canvas(engine::World& world) {
  engine::GameObject& canvas = world.CreateUIObject("BoardCanvas");
  auto& c = canvas.AddComponent<engine::Canvas>();
  c.sortingOrder = 10;
  return canvas;
}

}  // namespace

// Fills canvas and tutorial but leaves explainer empty; a caller that wants the popup passes a
// canvas transform to BuildExplainer and stores the result itself.
BoardOverlay BoardOverlay::BuildTutorial(engine::World& world) {
  BoardOverlay overlay;
  engine::GameObject& canvas = Canvas(world);
  overlay.canvas = &canvas;
  engine::GameObject& root = Ui(world, "TutorialOverlay", canvas.transform(), {1242.0f, 2688.0f});
  Tutorial& tutorial = root.AddComponent<Tutorial>();
  // The panel's place is its bottom edge: where it rests it stays above the bot's side of
  // the table, so the tray and the board the steps speak of stay in view.
  engine::Image& panel = Picture(world, "Panel", root.transform(), {1100.0f, 300.0f},
                                 {0.05f, 0.08f, 0.2f, 0.88f}, {0.0f, 2000.0f});
  // The pivot moves to the middle of the bottom edge, so the height of 2000 given above applies to
  // that edge and a taller panel would grow upwards.
  Rect(panel.gameObject()).SetPivot({0.5f, 0.0f});
  tutorial.tutorialPanel = &Rect(panel.gameObject());
  tutorial.text = &Text(world, "Text", panel.transform(), {1000.0f, 260.0f}, {}, 56.0f);
  // Long steps shrink to the panel's width rather than run off the screen.
  tutorial.text->autoSize = true;
  // The cap equals the starting size, so auto-sizing can shrink a long step but never enlarges a
  // short one.
  tutorial.text->maxFontSize = 56.0f;
  // Under the finger: a soft warm glow on the node the line starts from.
  engine::Image& glow = shell::Styled(
      Picture(world, "StartGlow", root.transform(), {120.0f, 120.0f}, {1.0f, 0.82f, 0.2f, 0.7f}),
      shell::PanelStyle::Glow);
  // The glow and the finger lie over the board, so they must not catch touches meant for what is
  // below them.
  glow.raycastTarget = false;
  glow.gameObject().SetActive(false);
  tutorial.startGlow = &Rect(glow.gameObject());
  engine::Image& finger =
      Picture(world, "Finger", root.transform(), {170.0f, 170.0f}, {1.0f, 0.95f, 0.8f, 1.0f});
  finger.SetSprite("ui/finger");
  finger.raycastTarget = false;
  finger.gameObject().SetActive(false);
  tutorial.tutorialFinger = &Rect(finger.gameObject());
  auto levels = TutorialLevelsFile::Load();
  if (levels.ok()) {
    tutorial.Levels = std::move(levels).value();
  } else {
    engine::Log::Error("Board tutorial not loaded: " + levels.error().message);
  }
  root.SetActive(false);
  overlay.tutorial = &tutorial;
  return overlay;
}

TutorialOperations& BoardOverlay::BuildExplainer(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& root = Ui(world, "OperationExplainer", canvas, {1242.0f, 2688.0f});
  auto& popup = root.AddComponent<TutorialOperations>();
  popup.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
  // Siblings are drawn in the order they are made, so the backdrop has to come before the card.
  Picture(world, "Backdrop", root.transform(), {1242.0f, 2688.0f}, {0.0f, 0.0f, 0.0f, 0.6f});
  engine::Transform& card =
      Picture(world, "Card", root.transform(), {1050.0f, 1300.0f}, {0.1f, 0.13f, 0.28f, 1.0f}).transform();
  popup.tutorialImg = &Picture(world, "Icon", card, {260.0f, 260.0f}, engine::Color::white(), {0.0f, 420.0f});
  popup.commonTutorialText = &Text(world, "CommonText", card, {950.0f, 160.0f}, {0.0f, 220.0f}, 48.0f);
  popup.tutorialTxt = &Text(world, "BandText", card, {950.0f, 140.0f}, {0.0f, 60.0f}, 44.0f);
  engine::GameObject& bar = Ui(world, "Bar", card, {900.0f, 60.0f}, {0.0f, -100.0f});
  Picture(world, "Back", bar.transform(), {900.0f, 60.0f}, {0.2f, 0.22f, 0.35f, 1.0f});
  // Made after Back and with the same size, so it covers the track; the Filled type lets a part of
  // it be shown as progress.
  engine::Image& fill = Picture(world, "Fill", bar.transform(), {900.0f, 60.0f}, {0.3f, 0.95f, 0.5f, 1.0f});
  fill.type = engine::ImageType::Filled;
  popup.progressBar = &fill;
  popup.progressBarObj = &bar;
  popup.minRangeText = &Text(world, "Min", card, {300.0f, 80.0f}, {-330.0f, -180.0f}, 44.0f);
  popup.maxRangeText = &Text(world, "Max", card, {300.0f, 80.0f}, {330.0f, -180.0f}, 44.0f);
  popup.currentValueText = &Text(world, "Current", card, {400.0f, 120.0f}, {0.0f, -300.0f}, 72.0f);
  popup.foreachOneYouCollectedText =
      &Text(world, "EachCollected", card, {950.0f, 100.0f}, {0.0f, -420.0f}, 40.0f);
  // Centred 560 below the card's middle and 130 high, the button ends at 625, just inside the
  // card's half height of 650.
  engine::GameObject& close = Ui(world, "Close", card, {360.0f, 130.0f}, {0.0f, -560.0f});
  close.AddComponent<engine::Image>().SetColor({0.25f, 0.85f, 0.45f, 1.0f});
  popup.closeBtn = &close.AddComponent<engine::Button>();
  engine::Label& ok = Text(world, "Label", close.transform(), {360.0f, 130.0f}, {}, 52.0f);
  ok.SetText("OK");
  auto& translator = ok.gameObject().AddComponent<shell::Translator>();
  translator.key = "Ui.ok";
  translator._onEnable = true;
  auto data = OperationSO::Load();
  if (data.ok()) {
    // The data moves out of the result into a shared, read-only object; after a failed load the
    // pointer is left as it was.
    popup.operationSO = std::make_shared<const OperationSO>(std::move(data).value());
  } else {
    engine::Log::Error("Operation explainer not loaded: " + data.error().message);
  }
  root.SetActive(false);
  return popup;
}

}  // namespace board
