// The panels that hold the whole screen dim it: a translucent dark image over everything
// behind them and under the panel itself, which takes the taps meant for what it covers.
// Without a panel nothing dark covers the room.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/store/PurchaseService.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "scene/tests/GameWorldFixture.h"
#include "shell/web/InternetChecker.h"

namespace scene {
namespace {

struct ShadeCase {
  const char* name;
  // Opens the panel; gives the object that dims the screen (or none when missing).
  std::function<engine::GameObject*(engine::World&)> open;
  std::function<void(engine::World&)> close;
  // The panel that stands over the shade, when the panel has one.
  std::function<engine::RectTransform*(engine::World&)> panel;
};

std::vector<ShadeCase> Cases() {
  return {
      {"no internet",
       [](engine::World& w) -> engine::GameObject* {
         auto* checker = w.FindObjectOfType<shell::InternetChecker>(true);
         if (checker == nullptr || !checker->blockScreen) return nullptr;
         checker->Show({});
         return &checker->blockScreen->gameObject();
       },
       [](engine::World& w) { w.FindObjectOfType<shell::InternetChecker>(true)->Hide(); },
       [](engine::World& w) { return w.FindObjectOfType<shell::InternetChecker>(true)->panelRoot.Get(); }},
      {"waiting for the store",
       [](engine::World& w) -> engine::GameObject* {
         auto* service = w.FindObjectOfType<economy::PurchaseService>(true);
         if (service == nullptr || !service->placeholder) return nullptr;
         service->ShowPlaceholder();
         return &service->placeholder->gameObject();
       },
       [](engine::World& w) { w.FindObjectOfType<economy::PurchaseService>(true)->HidePlaceholder(); },
       {}},
  };
}

class PanelShade : public testing::GameWorldFixture {
 protected:
  // Points near the four corners and the edges' middles: where no panel sits.
  std::vector<engine::Vector2> EdgePoints() const {
    const auto& screen = world->System<engine::Screen>();
    const auto w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    return {{4, 4},     {w - 4, 4},     {4, h - 4}, {w - 4, h - 4},
            {w / 2, 4}, {w / 2, h - 4}, {4, h / 2}, {w - 4, h / 2}};
  }

  // The topmost graphic under the point, when it belongs to `shade`.
  const engine::Graphic* ShadeOnTop(engine::Vector2 point, const engine::GameObject& shade) {
    const auto hits = engine::UiSystem::Of(*world).RaycastAll(point);
    if (hits.empty()) return nullptr;
    const engine::Graphic* top = hits.front().graphic;
    return top->transform().IsChildOf(shade.transform()) ? top : nullptr;
  }
};

TEST_F(PanelShade, DimsTheWholeScreenUnderThePanelAndTakesItsTaps) {
  for (const ShadeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    BootToMoneyRoom();
    engine::World::Scope scope(*world);
    engine::GameObject* shade = c.open(*world);
    ASSERT_NE(shade, nullptr);
    Step(90);  // past the fade in
    for (const engine::Vector2 p : EdgePoints()) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
      const engine::Graphic* top = ShadeOnTop(p, *shade);
      ASSERT_NE(top, nullptr) << "something stands over the shade, or it leaves the point uncovered";
      const auto* image = dynamic_cast<const engine::Image*>(top);
      ASSERT_NE(image, nullptr);
      const engine::Color color = image->color();
      EXPECT_LT(0.30f * color.r + 0.59f * color.g + 0.11f * color.b, 0.2f) << "a shade is dark";
      const float alpha = image->EffectiveAlpha();
      EXPECT_GT(alpha, 0.4f) << "it dims";
      EXPECT_LT(alpha, 0.95f) << "and lets what is behind show through";
    }
    if (c.panel) {
      const engine::RectTransform* panel = c.panel(*world);
      ASSERT_NE(panel, nullptr);
      const auto corners = panel->GetWorldCorners();
      const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
      const auto hits = engine::UiSystem::Of(*world).RaycastAll(centre);
      ASSERT_FALSE(hits.empty());
      EXPECT_TRUE(hits.front().graphic->transform().IsChildOf(*panel)) << "the panel stands over its shade";
    }
    c.close(*world);
  }
}

TEST_F(PanelShade, NothingDarkCoversTheRoomWithoutAPanel) {
  BootToMoneyRoom();
  engine::World::Scope scope(*world);
  for (const ShadeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    engine::GameObject* shade = c.open(*world);
    ASSERT_NE(shade, nullptr);
    Step(90);
    c.close(*world);
    Step(90);  // past the fade out
    for (const engine::Vector2 p : EdgePoints())
      EXPECT_EQ(ShadeOnTop(p, *shade), nullptr) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace scene
