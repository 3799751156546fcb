/*
 * Builds the object tree of the search screen and stores in the component's references the parts
 * that it later fills or animates. Build creates the root and the component, sets the flag and
 * name data, and then adds the opponent's side, the divider with the player's card, and the battle
 * icon. Both cards come from BuildCard and so share one layout. The screen is left switched off
 * until it is shown.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/screens/SearchPlayerMenu.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"

// The look of the opponent search: the player's half on top, the opponent's
// below, the divider between them with the battle icon on it. The player's
// card rides on the divider until the search begins.
namespace match {
namespace {

using engine::Color;
using shell::SceneKit;

// Equal to SearchPlayerMenu::DividerUpY, and the two must stay equal: the divider's rise carries
// the player's card up by exactly one half.
constexpr float HalfHeight = 1344;
// BotNames splits this at the spaces, so a single name cannot contain one.
constexpr const char* DefaultBotNames =
    "Alex Sam Max Leo Mia Zoe Kai Ben Eli Ivy Noa Tom Lia Jay Ada Rex Finn Luca Nina Omar";

// The cast is unchecked, so the transform passed in must really be a RectTransform, as those of UI
// objects are.
void Place(engine::Transform& transform, engine::Vector2 position) {
  static_cast<engine::RectTransform&>(transform).SetAnchoredPosition(position);
}

// Pictures made here ignore raycasts, so a tap on them goes to the root's image, which holds it.
engine::Image& Picture(engine::World& world, const char* name, engine::Transform& parent,
                       engine::Vector2 size, engine::Vector2 position, Color color) {
  engine::Image& image = SceneKit::Picture(world, name, parent, size);
  Place(image.transform(), position);
  image.SetColor(color);
  image.raycastTarget = false;
  return image;
}

engine::Label& Caption(engine::World& world, const char* name, engine::Transform& parent, const char* text,
                       engine::Vector2 position, float fontSize) {
  engine::Label& label = SceneKit::Text(world, name, parent, text, position);
  label.SetFontSize(fontSize);
  label.SetBold(true);
  label.raycastTarget = false;
  return label;
}

// A side's card: its flag, its name and (online) its rank.
struct Card {
  // Plain pointers to objects that live in the world; the struct owns none of them and only
  // carries them to the builder that stores them in the menu.
  engine::GameObject* root;
  engine::Image* flag;
  engine::Label* name;
  engine::GameObject* rank;
  engine::Label* rankText;
};

struct CardNames {
  const char* root;
  const char* flag;
  const char* name;
};

Card BuildCard(engine::World& world, const CardNames& names, engine::Transform& parent,
               engine::Vector2 position) {
  engine::GameObject& root = SceneKit::Panel(world, names.root, parent, {700, 560});
  Place(root.transform(), position);
  engine::Image& flag = Picture(world, names.flag, root.transform(), {240, 160}, {0, 110}, Color::white());
  flag.SetSprite("user");  // until the player's flag is known
  engine::Label& label = Caption(world, names.name, root.transform(), "", {0, -60}, 64);
  // Both cards use the names "Rank" and "RankText", so a lookup by name has to start from the
  // card's own root.
  engine::GameObject& rank = SceneKit::Panel(world, "Rank", root.transform(), {500, 90});
  Place(rank.transform(), {0, -190});
  engine::Label& rankText = Caption(world, "RankText", rank.transform(), "", {}, 44);
  // Off by default; ShowSides switches the ranks on for an online match.
  rank.SetActive(false);
  return {&root, &flag, &label, &rank, &rankText};
}

void BuildBotSide(engine::World& world, SearchPlayerMenu& menu) {
  engine::Transform& root = menu.transform();
  engine::Image& background = Picture(world, "BotBackground", root, {1242, HalfHeight}, {0, -HalfHeight / 2},
                                      Color::FromBytes(120, 36, 60));
  menu.botBackground = &background.gameObject();
  // The card is a child of the background, so switching botBackground on brings the opponent's
  // card with it.
  const Card bot = BuildCard(world, {"BotInfo", "AiFlag", "AiName"}, background.transform(), {});
  menu.botInfo = static_cast<engine::RectTransform*>(&bot.root->transform());
  menu.aiFlag = bot.flag;
  menu.aiName = bot.name;
  menu.opponentRank = bot.rank;
  menu.opponentRankText = bot.rankText;
  background.gameObject().SetActive(false);

  // Same size and place as the background, so the search panel and the opponent's card share the
  // lower half; fading the panel out leaves that half to the card.
  engine::Image& search = Picture(world, "BotSearchPanel", root, {1242, HalfHeight}, {0, -HalfHeight / 2},
                                  Color::FromBytes(58, 24, 48));
  // The group lets one alpha fade the panel together with the finder's icon inside it.
  menu.botSearchPanel = &search.gameObject().AddComponent<engine::CanvasGroup>();
  engine::GameObject& finder = SceneKit::Panel(world, "FinderRoot", search.transform(), {200, 200});
  menu.finderRoot = static_cast<engine::RectTransform*>(&finder.transform());
  Picture(world, "FinderIcon", finder.transform(), {160, 160}, {}, Color::FromBytes(255, 194, 79))
      .SetSprite("star");
  // The opening finder keeps its own alpha while the panel around it fades.
  engine::Image& opening =
      Picture(world, "FinderImg", finder.transform(), {200, 200}, {}, Color::FromBytes(255, 255, 255, 60));
  opening.gameObject().AddComponent<engine::CanvasGroup>().ignoreParentGroups = true;
  // The alpha of 60 given above does not last: ResetLook sets it to 0 before the panel is first
  // switched on, and the sequence fades it to 1.
  menu.finderImg = &opening;
  search.gameObject().SetActive(false);
}

// The card is a child of the divider, so moving the divider moves the card until the search lifts
// it off.
void BuildPlayerSide(engine::World& world, SearchPlayerMenu& menu) {
  engine::Image& divider =
      Picture(world, "PlayerDivideCenter", menu.transform(), {1242, 16}, {}, Color::FromBytes(255, 194, 79));
  menu.playerDivideCenter = static_cast<engine::RectTransform*>(&divider.transform());
  // The card hangs 672 below the divider, the middle of the lower half. When the divider has risen
  // by 1344 the card is at 1344 - 672 = 672, the middle of the upper half, and there it is taken
  // off the divider.
  const Card player = BuildCard(world, {"PlayerSearchPanel", "PlayerFlag", "PlayerNameText"},
                                divider.transform(), {0, -HalfHeight / 2});
  menu.playerSearchPanel = static_cast<engine::RectTransform*>(&player.root->transform());
  menu.playerFlag = player.flag;
  menu.playerNameText = player.name;
  // In the game's language; the offline card keeps what it shows until a name is chosen.
  menu.playerNameText->SetText(shell::SceneServices::Translate(SearchPlayerMenu::DefaultPlayerNameKey));
  menu.playerRank = player.rank;
  menu.playerRankText = player.rankText;
}

// The icon is a child of the screen, not of the divider, so it stays in the centre while the
// divider moves.
void BuildBattleIcon(engine::World& world, SearchPlayerMenu& menu) {
  engine::Image& icon =
      Picture(world, "BattleIcon", menu.transform(), {220, 220}, {}, Color::FromBytes(255, 194, 79));
  Caption(world, "Vs", icon.transform(), "VS", {}, 88).SetColor(Color::FromBytes(58, 24, 48));
  // On the icon's object, so the disc and its "VS" fade together.
  menu.battleIcon = &icon.gameObject().AddComponent<engine::CanvasGroup>();
}

}  // namespace

SearchPlayerMenu& SearchPlayerMenu::Build(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& object = SceneKit::Panel(world, "SearchPlayerMenu", canvas);
  // The screen holds every tap until the match starts.
  object.AddComponent<engine::Image>().SetColor(Color::FromBytes(36, 44, 110));
  auto& menu = object.AddComponent<SearchPlayerMenu>();
  // BotNames and the flag choice read these two fields each time the screen is shown, so they can
  // be replaced after the build.
  menu.flagData = progression::FlagData::Defaults();
  menu.playerName = DefaultBotNames;
  BuildBotSide(world, menu);
  BuildPlayerSide(world, menu);
  BuildBattleIcon(world, menu);
  object.SetActive(false);
  return menu;
}

}  // namespace match
