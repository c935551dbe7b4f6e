/*
 * Checks what Graphics records from drawing calls, without rendering a pixel. The tests read the
 * recording back in two ways: through commands, which lists fills, strokes and tiles in drawing
 * order, and through bounds, which is empty when nothing was drawn. The helper kinds shortens the
 * command list to a string, so that order can be compared at a glance. Much of the outcome depends
 * on call order, because the line style, the pen position and an open fill carry over from one
 * call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Tilesheet.h"

using namespace platform;
using namespace platform::display;
using Kind = Graphics::Command::Kind;

namespace {

// The kinds of the commands in drawing order, e.g. "FSF".
std::string kinds(const Graphics& g) {
  std::vector<const Graphics::Command*> list;
  g.commands(list);
  std::string out;
  for (const auto* c : list) out += c->kind == Kind::Fill ? 'F' : (c->kind == Kind::Stroke ? 'S' : 'T');
  return out;
}

// The ASSERT leaves only this helper, which is enough to keep the lines below from reading an
// empty optional; the calling test goes on.
void expectBounds(const Graphics& g, double x, double y, double w, double h) {
  auto b = g.bounds();
  ASSERT_TRUE(b.has_value());
  EXPECT_NEAR(b->x, x, 1e-9);
  EXPECT_NEAR(b->y, y, 1e-9);
  EXPECT_NEAR(b->width, w, 1e-9);
  EXPECT_NEAR(b->height, h, 1e-9);
}

}  // namespace

TEST(Graphics, StrokesInsideAFillFollowItAndStrokesOutsideKeepCallOrder) {
  auto g = make<Graphics>();
  g->lineStyle(2, 0xFF0000);
  g->dedaTo(0, 0);
  g->lineTo(5, 0);         // a stroke on its own
  g->beginFill(0x00FF00);  // ends it; the next strokes belong to the fill
  g->lineTo(5, 5);
  g->lineStyle(1, 0x0000FF);
  g->lineTo(0, 5);
  // The first S is the line drawn before the fill. Inside the fill the change of line style splits
  // the outline into two strokes, hence SS after F.
  EXPECT_EQ(kinds(*g), "SFSS");  // an open fill draws as if ended
  g->endFill();
  EXPECT_EQ(kinds(*g), "SFSS");
  g->lineStyle();  // no thickness: no stroke
  g->beginFill(0);
  g->drawRect(0, 0, 1, 1);
  g->appendTiles(TileCommand{});  // ends the fill first
  EXPECT_EQ(kinds(*g), "SFSSFT");
  g->clear();
  EXPECT_EQ(kinds(*g), "");
  EXPECT_FALSE(g->bounds().has_value());
  g->lineTo(3, 3);  // the line style went with clear
  EXPECT_EQ(kinds(*g), "");
}

TEST(Graphics, EndFillClosesThePenPathAndStrokesTheClosingSide) {
  auto g = make<Graphics>();
  g->beginFill(0xFFFFFF);
  g->lineStyle(1, 0);
  g->dedaTo(0, 0);
  g->lineTo(10, 0);
  g->lineTo(10, 10);
  g->endFill();
  std::vector<const Graphics::Command*> list;
  g->commands(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0]->paths[0].closed);
  const auto& stroke = list[1]->paths[0].segments;
  // Two lineTo calls plus the side that endFill adds from (10, 10) back to the start make three
  // segments.
  ASSERT_EQ(stroke.size(), 3u);
  EXPECT_EQ(stroke[2].to.x, 0);
  EXPECT_EQ(stroke[2].to.y, 0);
}

TEST(Graphics, ShapeBoundsFollowTheirGeometry) {
  struct Case {
    const char* name;
    void (*draw)(Graphics&);
    double x, y, w, h;
  } cases[] = {
      {"negative rectangle", [](Graphics& g) { g.drawRect(10, 10, -4, -6); }, 6, 4, 4, 6},
      {"rounded rectangle", [](Graphics& g) { g.drawRoundRect(1, 2, 30, 8, 100, 4); }, 1, 2, 30, 8},
      {"circle", [](Graphics& g) { g.drawCircle(5, -5, 3); }, 2, -8, 6, 6},
      {"ellipse", [](Graphics& g) { g.drawEllipse(0, 0, 8, 2); }, 0, 0, 8, 2},
      {"curve apex, not its control point",
       [](Graphics& g) {
         g.dedaTo(0, 0);
         // The curve is quadratic, so halfway along its height is 0.5 * 10 = 5; bounds taken from
         // the control point would say 10.
         g.curveTo(5, 10, 10, 0);
       },
       0, 0, 10, 5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto g = make<Graphics>();
    // No line style is set, so the bounds are those of the bare geometry.
    g->beginFill(0xFFFFFF);
    k.draw(*g);
    g->endFill();
    expectBounds(*g, k.x, k.y, k.w, k.h);
  }
}

TEST(Graphics, StrokeBoundsGrowByHalfTheThickness) {
  auto g = make<Graphics>();
  g->lineStyle(4, 0);
  g->dedaTo(0, 0);
  g->lineTo(10, 0);
  // Half of 4 is added on both sides and also past the ends, so x runs from -2 to 12.
  expectBounds(*g, -2, -2, 14, 4);
  g->lineStyle(1, 0);
  g->drawCircle(0, 0, 20);
  expectBounds(*g, -20.5, -20.5, 41, 41);
}

TEST(Graphics, TileQuadsJoinTheBounds) {
  auto sheet = make<Tilesheet>(make<BitmapData>(8, 8));
  sheet->addTileRect(geom::Rectangle{0, 0, 4, 2}, geom::Point{2, 1});
  auto g = make<Graphics>();
  g->beginFill(0);
  g->drawRect(0, 0, 1, 1);
  // The numbers are read in threes as x, y and tile id. The tile's 4 by 2 rectangle is placed with
  // its point (2, 1) at (10, 10) and covers 8 to 12 by 9 to 11. The skipped entry would have
  // pulled the bounds out towards -50.
  sheet->drawTiles(g, {10, 10, 0, /* bad id: skipped */ -50, -50, 7});
  expectBounds(*g, 0, 0, 12, 11);
}

TEST(Graphics, GradientStopsAreCutToTheShortestArrayAndSortedStably) {
  // Three alphas allow three stops. The cut comes before the sort, or the fourth colour with ratio
  // 0 would end up first. The two stops at 200 keep their call order, 0x112233 before 0x778899.
  auto g = make<Graphics>();
  g->beginGradientFill(GradientType::RADIAL, {0xFF112233, 0x445566, 0x778899, 0xAABBCC}, {2, 0.5, -1},
                       {200, 10, 200, 0});
  g->drawRect(0, 0, 1, 1);
  std::vector<const Graphics::Command*> list;
  g->commands(list);
  ASSERT_EQ(list.size(), 1u);
  const auto& stops = list[0]->fill.stops;
  ASSERT_EQ(stops.size(), 3u);
  EXPECT_EQ(stops[0].rgb, 0x445566u);
  EXPECT_EQ(stops[1].rgb, 0x112233u);  // rgb only, alpha clamped
  EXPECT_EQ(stops[1].alpha, 1);
  EXPECT_EQ(stops[2].rgb, 0x778899u);
  EXPECT_EQ(stops[2].alpha, 0);
}
