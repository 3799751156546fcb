// Every sprite id the game's scene names has a drawn picture: the ids on the scene's
// images and sprite renderers (shown or not, templates too), the flags of the country
// table and the pictures the screens switch to, each drawn in colour.

#include "app/render/SpritePictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "online/OnlineStrike.h"
#include "online/StatsVisual.h"
#include "progression/FlagData.h"
#include "progression/cards/CollectedCard.h"
#include "scene/GameScene.h"
#include "shell/localisation/Localization.h"

namespace app {
namespace {

// A picture counts when it has ink and, for an emoji, colour.
void ExpectDrawn(const std::string& id, FontSet& fonts) {
  const auto picture = SpritePictures::For(id);
  ASSERT_TRUE(picture.has_value()) << "no picture for the sprite \"" << id << "\"";
  const GlyphBitmap bitmap = SpritePictures::Draw(*picture, 64, fonts);
  ASSERT_EQ(bitmap.width, 64) << id;
  ASSERT_EQ(bitmap.rgba.size(), 64u * 64u * 4u) << id;
  int inked = 0, coloured = 0;
  for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
    const auto* p = &bitmap.rgba[i];
    if (p[3] < 128) continue;
    ++inked;
    if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 40) ++coloured;
  }
  EXPECT_GT(inked, 64 * 64 / 10) << id << " is (nearly) empty";
  // A puzzle part is one ninth of its picture, which may be a grey stretch of it.
  if (!picture->emoji.empty() && picture->part < 0) {
    EXPECT_GT(coloured, inked / 20) << id << " is not in colour";
  }
}

TEST(SpritePictures, EverySpriteTheSceneNamesIsDrawn) {
  auto opened = FontSet::Open();
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  auto fonts = std::move(opened).value();
  ASSERT_TRUE(fonts->hasEmoji()) << "install fonts-noto-color-emoji";

  std::set<std::string> ids;
  {
    shell::Localization::Reset();
    engine::World world;
    engine::World::Scope scope(world);
    scene::BuildGameScene(world);
    // Through the character choice into the room and its screens.
    for (int frame = 0; frame < 60 * 9; ++frame) {
      world.Step(1.0f / 60);
      if (auto* man = world.FindObjectByName("ManButton"); man != nullptr && man->activeInHierarchy())
        world.System<engine::UiSystem>().Click(*man);
      if (auto* start = world.Find("Canvas/CharacterSelection/Visual/Container2/StartButton"))
        world.System<engine::UiSystem>().Click(*start);
    }
    const auto collect = [&] {
      for (const auto* image : world.FindObjectsOfType<engine::Image>(true)) {
        if (!image->sprite().empty()) ids.insert(image->sprite());
      }
      for (const auto* sprite : world.FindObjectsOfType<engine::SpriteRenderer>(true)) {
        if (!sprite->sprite().empty()) ids.insert(sprite->sprite());
      }
    };
    collect();
    // The rating badges switch between the pictures of every rank and level.
    int pictured = 0;
    for (const auto* badge : world.FindObjectsOfType<online::StatsVisual>(true)) {
      pictured += !badge->frameSprites.empty() && !badge->chessSprites.empty() && !badge->backSprites.empty();
      for (const auto* list :
           {&badge->frameSprites, &badge->chessSprites, &badge->backSprites, &badge->stoneSprites})
        ids.insert(list->begin(), list->end());
    }
    for (const auto* strike : world.FindObjectsOfType<online::OnlineStrike>(true))
      ids.insert(strike->strikeSprites.begin(), strike->strikeSprites.end());
    EXPECT_GT(pictured, 0) << "no rating badge with pictures";
    // A match builds its board, booster bar and opponent from templates of its own.
    engine::GameObject* play = world.Find("Canvas/MoneyRoom/UI/ActionButtons/StartButton");
    ASSERT_NE(play, nullptr);
    world.System<engine::UiSystem>().Click(*play);
    world.RunFor(10.0f);
    collect();
    shell::Localization::Reset();
  }
  EXPECT_GT(ids.size(), 20u);
  for (const std::string& flag : progression::FlagData::Defaults().Flags) ids.insert(flag);
  // The pictures screens switch to: the block offer's move, the opened box's cards and parts.
  ids.insert({"divide", "steal", "card_back", "card_pawn"});
  for (const board::ChessType kind :
       {board::ChessType::Knight, board::ChessType::Rook, board::ChessType::Bishop, board::ChessType::Queen,
        board::ChessType::King}) {
    const std::string card = progression::CollectedCard::Picture(kind);
    ids.insert(card);
    for (int cell = 0; cell < 9; ++cell) ids.insert(card + "_part" + std::to_string(cell));
  }
  for (const std::string& id : ids) ExpectDrawn(id, *fonts);
  EXPECT_FALSE(SpritePictures::For("no such sprite").has_value());
}

// A card's nine puzzle parts laid side by side make its whole picture: part n is the cell in
// row n / 3 (from the top) and column n % 3 of the picture drawn three times as large.
TEST(SpritePictures, TheNinePartsOfACardMakeItsPicture) {
  auto opened = FontSet::Open();
  ASSERT_TRUE(opened.ok());
  FontSet& fonts = *opened.value();
  ASSERT_TRUE(fonts.hasEmoji());
  constexpr int side = 24;
  const auto whole = SpritePictures::For("card_knight");
  ASSERT_TRUE(whole.has_value());
  const GlyphBitmap picture = SpritePictures::Draw(*whole, side * 3, fonts);
  ASSERT_EQ(picture.width, side * 3);
  for (int part = 0; part < 9; ++part) {
    SCOPED_TRACE(part);
    const auto cut = SpritePictures::For("card_knight_part" + std::to_string(part));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->part, part);
    const GlyphBitmap cell = SpritePictures::Draw(*cut, side, fonts);
    ASSERT_EQ(cell.width, side);
    int compared = 0, same = 0;
    for (int y = 1; y < side - 1; ++y) {
      for (int x = 1; x < side - 1; ++x) {
        const auto* from = &picture.rgba[static_cast<std::size_t>(((part / 3) * side + y) * picture.width +
                                                                  (part % 3) * side + x) *
                                         4];
        if (from[3] != 255) continue;  // the tile shows through elsewhere
        const auto* to = &cell.rgba[static_cast<std::size_t>(y * side + x) * 4];
        ++compared;
        same += std::abs(from[0] - to[0]) + std::abs(from[1] - to[1]) + std::abs(from[2] - to[2]) < 12;
      }
    }
    EXPECT_EQ(same, compared);
  }
  // Only a card's picture is cut, and only into nine.
  EXPECT_FALSE(SpritePictures::For("card_knight_part9").has_value());
  EXPECT_FALSE(SpritePictures::For("coin_part0").has_value());
  EXPECT_FALSE(SpritePictures::For("card_nobody_part0").has_value());
}

// Shapes are drawn in code, in their colour, inside their square.
TEST(SpritePictures, ShapesAreDrawnInCodeInsideTheirSquare) {
  auto opened = FontSet::Open();
  ASSERT_TRUE(opened.ok());
  for (const SpritePictures::Shape shape :
       {SpritePictures::Shape::Disc, SpritePictures::Shape::Ring, SpritePictures::Shape::Chip,
        SpritePictures::Shape::Frame, SpritePictures::Shape::Triangle, SpritePictures::Shape::Square,
        SpritePictures::Shape::Hexagon, SpritePictures::Shape::Pawn, SpritePictures::Shape::Gem}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const GlyphBitmap b = SpritePictures::Draw({{}, shape, engine::Color::red()}, 40, *opened.value());
    const auto alpha = [&](int x, int y) { return b.rgba[static_cast<std::size_t>((y * 40 + x) * 4 + 3)]; };
    // The corners stay clear; some pixel is solid red.
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(39, 0), 0);
    bool red = false;
    for (std::size_t i = 0; i < b.rgba.size(); i += 4)
      red = red || (b.rgba[i + 3] == 255 && b.rgba[i] > 150 && b.rgba[i + 1] == 0 && b.rgba[i + 2] == 0);
    EXPECT_TRUE(red);
  }
  // A ring and a frame are hollow, a disc and a chip are not.
  const auto centre = [&](SpritePictures::Shape shape) {
    const GlyphBitmap b = SpritePictures::Draw({{}, shape, engine::Color::red()}, 40, *opened.value());
    return b.rgba[static_cast<std::size_t>((20 * 40 + 20) * 4 + 3)];
  };
  EXPECT_EQ(centre(SpritePictures::Shape::Ring), 0);
  EXPECT_EQ(centre(SpritePictures::Shape::Frame), 0);
  EXPECT_EQ(centre(SpritePictures::Shape::Disc), 255);
  EXPECT_EQ(centre(SpritePictures::Shape::Chip), 255);
  // A pawn stands on a foot wider than its neck; a gem ends in a point below.
  const auto inkedWidth = [&](SpritePictures::Shape shape, int row) {
    const GlyphBitmap b = SpritePictures::Draw({{}, shape, engine::Color::red()}, 40, *opened.value());
    int inked = 0;
    for (int x = 0; x < 40; ++x) inked += b.rgba[static_cast<std::size_t>((row * 40 + x) * 4 + 3)] > 128;
    return inked;
  };
  EXPECT_GT(inkedWidth(SpritePictures::Shape::Pawn, 33), 2 * inkedWidth(SpritePictures::Shape::Pawn, 18));
  EXPECT_GT(inkedWidth(SpritePictures::Shape::Gem, 16), 3 * inkedWidth(SpritePictures::Shape::Gem, 32));
}

}  // namespace
}  // namespace app
