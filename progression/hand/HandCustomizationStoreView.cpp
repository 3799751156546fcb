/*
 * Builds the ring store and the extras of the hand screen in code, and gives the manager the
 * references it needs to reach them. Build puts the open button, the claim buttons and the
 * counters on the hand's overlay, the shelves under the 3-D visual, and the store's own overlay
 * beside the hand's. Much of it starts hidden, and the manager's fields are filled along the way.
 * A second Build on the same manager would append more claim buttons to its list but replace its
 * single references.
 */
#include "progression/hand/HandCustomizationStoreView.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/hand/HandCustomizationRingClaimButton.h"
#include "progression/hand/HandCustomizationStoreElement.h"
#include "progression/hand/HandCustomizationStoreUpgradePopup.h"
#include "progression/hand/HandRing.h"
#include "progression/hand/HandScreenKit.h"
#include "progression/hand/NewRingGameContainer.h"
#include "progression/hand/NewRingsBarMgr.h"
#include "progression/rules/CollectibleRings.h"
#include "shell/SceneKit.h"
#include "shell/style/UiStyle.h"

namespace progression {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::World;
using shell::SceneKit;

// References to the kit's functions, so that the builders below can call them by a short name
// without a wrapper.
constexpr auto& Rect = HandScreenKit::Rect;
constexpr auto& Stretch = HandScreenKit::Stretch;
constexpr auto& Anchor = HandScreenKit::Anchor;
constexpr auto& Colour = HandScreenKit::Colour;

constexpr engine::Color Gold{1.0f, 0.80f, 0.20f, 1};
constexpr engine::Color Card{0.24f, 0.18f, 0.36f, 0.92f};

// Makes a translated label of a fixed size. It is no raycast target, so a caption lying on a
// button does not take the touch meant for that button.
engine::Label& Caption(World& world, const char* name, Transform& parent, const char* key, Vector2 at,
                       Vector2 size, float font) {
  engine::Label& label = SceneKit::TranslatedText(world, name, parent, key, at);
  Rect(label.gameObject()).SetSizeDelta(size);
  label.SetFontSize(font);
  label.raycastTarget = false;
  return label;
}

// A GOLD ring drawn on the overlay: the band, and its gem as a dot on top.
void RingPicture(World& world, Transform& parent, int gem, Vector2 at, float side) {
  // Every measure follows `side`, so one routine serves all sizes. For a side of 92 the gem is
  // about 31 across and sits about 39 above the band's centre, near its upper rim.
  engine::Image& band = SceneKit::Picture(world, "Ring", parent, {side, side});
  band.SetSprite("ring_slot");
  band.raycastTarget = false;
  Rect(band.gameObject()).SetAnchoredPosition(at);
  engine::Image& dot = SceneKit::Picture(world, "Gem", band.transform(), {side * 0.34f, side * 0.34f});
  dot.SetColor(HandRing::GemColor(gem));
  dot.raycastTarget = false;
  Rect(dot.gameObject()).SetAnchoredPosition({0, side * 0.42f});
}

// The buttons that claim complete collectible rings wait outside the right edge, one
// row each, below the spare spots.
void BuildClaimButtons(World& world, Transform& ui, HandCustomizationMgr& mgr) {
  for (int j = 0; j < CollectibleRings::Count; ++j) {
    // The button's index sets its row, while the ring id sets its name, its picture and what the
    // claim component refers to. The two are kept apart because RingIdOfButton decides the order.
    const int ringId = CollectibleRings::RingIdOfButton(j);
    engine::Button& button =
        shell::Styled(SceneKit::Button(world, "ClaimRing" + std::to_string(ringId), ui, "", {}, {200, 170}),
                      shell::UiStyle::Reward);
    // Rows are 180 apart and the buttons 170 high, which leaves a gap of 10: the first row is at
    // -200, the second at -380. A taller button needs a larger step.
    Anchor(button.gameObject(), {1, 0.5f},
           {HandCustomizationRingClaimButton::OutX, -200 - 180 * static_cast<float>(j)});
    RingPicture(world, button.transform(), ringId, {0, 22}, 92);
    Caption(world, "Claim", button.transform(), "Ui.claim", {0, -55}, {184, 50}, 34);
    auto& claim = button.gameObject().AddComponent<HandCustomizationRingClaimButton>();
    claim.handler = &button;
    claim.ringId = ringId;
    mgr.HandCustomizationRingClaimButtons.emplace_back(&claim);
  }
}

// One counter per collectible ring, resting outside the right edge under the tutorial line.
void BuildCounters(World& world, Transform& ui, HandCustomizationMgr& mgr) {
  GameObject& bar = SceneKit::Panel(world, "NewRingsBar", ui);
  // The bar fills the overlay, so the counters anchored to the bar's right edge rest against the
  // overlay's right edge.
  Stretch(bar);
  auto& counters = bar.AddComponent<NewRingsBarMgr>();
  for (int ringId = CollectibleRings::FirstId; ringId <= CollectibleRings::LastId; ++ringId) {
    // Each counter is built hidden and at the same place as the others; nothing here spreads them
    // out.
    GameObject& panel = SceneKit::Hidden(
        SceneKit::Panel(world, "Counter" + std::to_string(ringId), bar.transform(), {230, 150}));
    // At rest wholly outside the edge; slid in, 10 units clear of it.
    Anchor(panel, {1, 0.5f}, {125, 644});
    panel.AddComponent<engine::Image>().SetColor(Card);
    RingPicture(world, panel.transform(), ringId, {-70, 0}, 72);
    auto& counter = panel.AddComponent<NewRingGameContainer>();
    counter.ringId = ringId;
    engine::Label& count = SceneKit::Text(world, "Count", panel.transform(), "", {38, 26});
    Rect(count.gameObject()).SetSizeDelta({136, 70});
    count.SetFontSize(54);
    count.SetColor(Gold);
    counter.completeOutput = &count;
    counter.toComleteText =
        &Caption(world, "ToComplete", panel.transform(), "Hand.ring.collect", {38, -36}, {136, 44}, 30)
             .gameObject();
    // This text is centred on the panel and 90 high, so it covers y from -45 to 45. The count (-9
    // to 61) and the line under it (-58 to -14) both reach into that band, so it cannot be read
    // together with them.
    counter.completeText =
        &Caption(world, "Complete", panel.transform(), "Hand.ring.complete", {38, 0}, {136, 90}, 36)
             .gameObject();
    counters.ringContainers.emplace_back(&counter);
  }
  mgr.NewRingsBarMgr = &counters;
}

// The store's shelves behind the hand: the floor, and a pedestal per set with its
// GOLD rings standing on it.
void BuildShelves(World& world, Transform& visual) {
  GameObject& store = world.CreateObject("RingStore", &visual);
  // The floor, the pedestals and the rings are children of this object and placed relative to it,
  // so the whole store moves with this one position.
  store.transform().SetLocalPosition({0, 0, -HandCustomizationMgr::StoreDistance - 3.5f});
  GameObject& floor =
      engine::Primitives::Create(world, engine::PrimitiveType::Cube, "Floor", &store.transform());
  // The hand's table carried on behind it, in its colour: no seam in either view.
  floor.transform().SetLocalPosition({0, -0.05f, -4.75f});
  // The cube is 0.1 thick and its centre lies at -0.05, which puts the floor's top at height 0,
  // where the pedestals stand. A change of thickness needs the centre moved by half as much.
  floor.transform().SetLocalScale({40, 0.1f, 21});
  floor.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
      Colour("HandStoreFloor", {0.22f, 0.17f, 0.30f, 1}));
  const auto pedestalLook = Colour("HandStorePedestal", {0.45f, 0.38f, 0.60f, 1});
  const struct {
    const char* name;
    float x;
    int rings;
  } sets[] = {{"CheapSet", -1.5f, 3}, {"FullSet", 1.5f, 6}};
  // The ring counts here are repeated in the calls of StoreItem (3 and 6). Both places count up
  // from FirstId, so the shelf shows what its card lists only while the numbers agree. The cheap
  // set's rings are also the first three of the full set.
  for (const auto& set : sets) {
    GameObject& pedestal =
        engine::Primitives::Create(world, engine::PrimitiveType::Cube, set.name, &store.transform());
    // A height of 0.6 centred at 0.3 runs from the floor at 0 up to 0.6, and the rings at 0.9 are
    // above that top.
    pedestal.transform().SetLocalPosition({set.x, 0.3f, 0});
    pedestal.transform().SetLocalScale({2.4f, 0.6f, 2.4f});
    pedestal.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(pedestalLook);
    for (int i = 0; i < set.rings; ++i) {
      HandRing& ring = HandRing::BuildTemplate(world, store.transform());
      // Rings stand three to a row. For i = 4, col is 0 and row is 1, so the ring is level with
      // the pedestal's middle in x and at z -0.85, one row behind i = 1 at -0.05.
      const float col = static_cast<float>(i % 3) - 1.0f;
      const float row = static_cast<float>(i / 3);
      ring.transform().SetLocalPosition({set.x + col * 0.7f, 0.9f, -0.05f - row * 0.8f});
      ring.transform().SetLocalEulerAngles({45, 0, 0});
      ring.Init(CollectibleRings::Metal, CollectibleRings::FirstId + i);
      // Switched on last, when the ring already has its place, metal and gem.
      ring.gameObject().SetActive(true);
    }
  }
}

// Builds one card of the store, anchored to the bottom edge, and lists its rings as pairs of metal
// and gem id, the gems running from FirstId upward. The ids are stored as floats because the list
// holds Vector2.
HandCustomizationStoreElement& StoreItem(World& world, Transform& ui, const char* name, const char* key,
                                         float x, int rings) {
  GameObject& card = SceneKit::Panel(world, name, ui, {540, 330});
  Anchor(card, {0.5f, 0}, {x, 620});
  card.AddComponent<engine::Image>().SetColor(Card);
  Caption(world, "Title", card.transform(), key, {0, 90}, {500, 90}, 50);
  engine::Button& buy = shell::Styled(
      SceneKit::TranslatedButton(world, "BuyButton", card.transform(), "Ui.buy", {0, -70}, {360, 130}),
      shell::UiStyle::Buy);
  auto& item = card.AddComponent<HandCustomizationStoreElement>();
  item.buyButton = &buy;
  for (int i = 0; i < rings; ++i)
    item.ringsToBuy.push_back(
        {static_cast<float>(CollectibleRings::Metal), static_cast<float>(CollectibleRings::FirstId + i)});
  return item;
}

// The ring-set offer: built, never put on screen.
void BuildOffer(World& world, Transform& ui, HandCustomizationMgr& mgr) {
  GameObject& root = SceneKit::Panel(world, "RingSetOffer", ui);
  Stretch(root);
  // The component sits on the root, not on the shade or the box. Its Init switches off only those
  // two, so hiding them does not stop the component's own Update.
  auto& popup = root.AddComponent<HandCustomizationStoreUpgradePopup>();
  engine::Image& shade = SceneKit::Picture(world, "Background", root.transform(), {0, 0});
  Stretch(shade.gameObject());
  shade.SetColor({0, 0, 0, 0.6f});
  popup.Background = &shade;
  GameObject& box = SceneKit::Panel(world, "Container", root.transform(), {1000, 900});
  box.AddComponent<engine::Image>().SetColor(Card);
  Caption(world, "Title", box.transform(), "Hand.store.full", {0, 300}, {900, 120}, 64);
  popup.BuyButton = &shell::Styled(
      SceneKit::TranslatedButton(world, "BuyButton", box.transform(), "Ui.buy", {0, -250}, {420, 150}),
      shell::UiStyle::Buy);
  popup.CloseButton =
      &shell::Styled(SceneKit::Button(world, "CloseButton", box.transform(), "X", {420, 370}, {120, 120}),
                     shell::UiStyle::Close);
  popup.Container = &box;
  mgr.HandCustomizationStoreUpgradePopup = &popup;
}

void BuildStoreOverlay(World& world, Transform& canvas, HandCustomizationMgr& mgr) {
  GameObject& view = SceneKit::Hidden(SceneKit::Panel(world, "HandStore", canvas));
  Stretch(view);
  // A nested canvas uses its own sorting order only when overrideSorting is on; with it the store
  // is sorted apart from the canvas that holds it.
  auto& sorting = view.AddComponent<engine::Canvas>();
  sorting.overrideSorting = true;
  sorting.sortingOrder = 5;
  Transform& ui = view.transform();
  GameObject& title = SceneKit::Panel(world, "TitleBar", ui, {1100, 170});
  Anchor(title, {0.5f, 1}, {0, -260});
  title.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.55f});
  Caption(world, "Title", title.transform(), "Hand.store.title", {}, {1040, 150}, 76);
  // The cards are 540 wide and centred at -285 and 285, so they cover -555 to -15 and 15 to 555,
  // with a gap of 30 between them. A wider card needs both positions moved.
  StoreItem(world, ui, "CheapRings", "Hand.store.cheap", -285, 3);
  StoreItem(world, ui, "AllRings", "Hand.store.full", 285, 6);
  engine::Button& back =
      shell::Styled(SceneKit::TranslatedButton(world, "BackButton", ui, "Hand.store.back", {}, {520, 150}),
                    shell::UiStyle::Exit);
  Anchor(back.gameObject(), {0.5f, 0}, {0, 170});
  mgr.CloseStoreButton = &back;
  BuildOffer(world, ui, mgr);
  mgr.StoreView = &view;
}

}  // namespace

void HandCustomizationStoreView::Build(World& world, Transform& visual, GameObject& overlay,
                                       HandCustomizationMgr& mgr) {
  Transform& ui = overlay.transform();
  engine::Button& open =
      shell::Styled(SceneKit::TranslatedButton(world, "OpenStoreButton", ui, "Ui.shop", {}, {300, 130}),
                    shell::UiStyle::Shop);
  Anchor(open.gameObject(), {1, 0}, {-190, 170});
  SceneKit::Hidden(open.gameObject());
  mgr.OpenStoreButton = &open;
  BuildClaimButtons(world, ui, mgr);
  BuildCounters(world, ui, mgr);
  BuildShelves(world, visual);
  // The store's overlay becomes a sibling of the hand's, so switching off the hand's overlay does
  // not hide the store. An overlay without a parent takes the store as its own child, and then the
  // two are hidden together.
  Transform* canvas = overlay.transform().parent();
  BuildStoreOverlay(world, canvas ? *canvas : ui, mgr);
}

}  // namespace progression
