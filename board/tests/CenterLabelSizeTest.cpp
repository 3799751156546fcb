#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "board/lattice/BoardText.h"
#include "board/lattice/Center.h"
#include "board/tests/BoardFixture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextLayout.h"

namespace board::testing {
namespace {

// A center label as the desktop draws it once revealed (at unit scale under its
// center), in world units.
struct DrawnSize {
  float letters = 0.0f;  // the font's height
  float width = 0.0f;    // the widest line
  float height = 0.0f;   // all lines
};

DrawnSize Drawn(const BoardText& text) {
  const engine::Transform* parent = text.transform().parent();
  const float scale = parent ? std::abs(parent->lossyScale().y) : 1.0f;
  const float em = static_cast<float>(text.fontSize()) * text.characterSize() * scale;
  const engine::TextLayout layout =
      engine::TextLayout::Build({{text.text(), em, text.color(), false}}, {}, text.alignment(), false);
  DrawnSize size{em, 0.0f, 0.0f};
  for (const auto& line : layout.lines()) {
    size.width = std::max(size.width, line.width);
    size.height += line.height;
  }
  return size;
}

// The side and the height of the center's triangle, from its corner nodes.
struct Triangle {
  float side = 0.0f;
  float height = 0.0f;
};

Triangle TriangleOf(const Center& center) {
  const auto corners = center.GetNodesArray();
  const float side = (corners[0]->transform().position() - corners[1]->transform().position()).magnitude();
  return {side, side * std::sqrt(3.0f) / 2.0f};
}

bool IsWord(OperationType type) {
  return type == OperationType::AdditionalMove || type == OperationType::AdditionalChess;
}

class CenterLabelSize : public BoardFixture {
 protected:
  void OpenBoard(int level, bool online) {
    Open({.level = level, .sandbox = false});
    Board().Init(online);
    Board().StartRoutine(Board().ShowLevel(0));
    world->RunFor(0.6f + 0.5f * 3.0f);
  }
  Center* FirstOf(OperationType type) const {
    for (Center* c : Board().TotalCenters())
      if (c->operationType() == type) return c;
    return nullptr;
  }
};

struct BoardCase {
  const char* name;
  int level;
  bool online;
};

// The extra move's word is on the board from the deal and the extra piece's shows on
// completion: both keep a fixed size, which must read at the center's size, not across
// the board. Values fit their centers as well, and the offline and the online board draw
// every kind of label alike.
TEST_F(CenterLabelSize, EveryLabelReadsAtItsCentersSizeOfflineAndOnline) {
  const std::vector<BoardCase> boards = {
      {"offline level 9", 9, false},
      {"offline level 12", 12, false},
      {"online level 101", 101, true},
      {"online level 250", 250, true},
  };
  std::map<OperationType, float> offlineLetters;
  std::vector<OperationType> seenOnline;
  for (const BoardCase& b : boards) {
    OpenBoard(b.level, b.online);
    bool sawExtraMove = false;
    for (Center* center : Board().TotalCenters()) {
      const OperationType type = center->operationType();
      const DrawnSize size = Drawn(*center->operationText);
      const Triangle triangle = TriangleOf(*center);
      const std::string label = std::string(b.name) + " " + center->gameObject().name() + " " +
                                std::string(ToString(type)) + " \"" + center->operationText->text() + "\"";
      EXPECT_LE(size.letters, triangle.height * 0.6f) << label;
      if (IsWord(type)) {
        EXPECT_LE(size.width, triangle.side * 1.5f) << label;
        EXPECT_LE(size.height, triangle.height) << label;
      }
      sawExtraMove = sawExtraMove || type == OperationType::AdditionalMove;
      if (!b.online) {
        offlineLetters.emplace(type, size.letters);
      } else if (offlineLetters.count(type) != 0) {
        EXPECT_FLOAT_EQ(size.letters, offlineLetters.at(type))
            << label << ": not as the offline board draws it";
        seenOnline.push_back(type);
      }
    }
    EXPECT_TRUE(sawExtraMove) << b.name << " deals no extra move";
  }
  for (const OperationType type :
       {OperationType::Add, OperationType::Multiply, OperationType::Divide, OperationType::Steal,
        OperationType::AdditionalMove, OperationType::AdditionalChess})
    EXPECT_NE(std::find(seenOnline.begin(), seenOnline.end(), type), seenOnline.end())
        << ToString(type) << " was not compared";
}

// The extra move's word sets a size of its own; a center that showed it and is then
// re-dealt a value, by the shuffle or on the next board from the pool, shows the value at
// the size every other value has.
TEST_F(CenterLabelSize, AValueAfterTheExtraMoveHasTheValuesSize) {
  OpenBoard(9, false);
  const float valueSize = Drawn(*FirstOf(OperationType::Add)->operationText).letters;
  Center* mover = FirstOf(OperationType::AdditionalMove);
  ASSERT_NE(mover, nullptr);
  ASSERT_LT(Drawn(*mover->operationText).letters, valueSize);
  const std::string moverName = mover->gameObject().name();

  mover->StartRoutine(mover->SetOperationOnShuffle(OperationType::Add, 50.0f, CenterStrength::Low));
  world->RunFor(1.1f);
  EXPECT_FLOAT_EQ(Drawn(*mover->operationText).letters, valueSize) << "after the shuffle";

  OpenBoard(9, false);
  Center* again = FirstOf(OperationType::AdditionalMove);
  ASSERT_NE(again, nullptr);
  // The next board of a level with no extra move: every center from the pool.
  Board().forcedLevel = 1;
  Board().Init(false);
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(0.6f + 0.5f * 3.0f);
  for (Center* center : Board().TotalCenters())
    EXPECT_FLOAT_EQ(Drawn(*center->operationText).letters, valueSize)
        << "on the next board " << center->gameObject().name() << " " << ToString(center->operationType());
}

}  // namespace
}  // namespace board::testing
