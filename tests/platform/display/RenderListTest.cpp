/*
 * Builds small display trees in memory, renders them into bitmaps through RenderList::renderStage
 * and checks the pixels that come out. Some tests compare the set of painted pixels with a set
 * worked out by hand; others test pixel centres against an exact outline, compare two renderings
 * of one scene, or match a golden frame. The fixture's render puts a root under a fresh stage and
 * hands back the frame, while the free helpers build shapes, scenes and pixel sets. Expected sets
 * rest on the centre rule: pixel (x, y) is painted when the point (x + 0.5, y + 0.5) falls inside
 * the shape. One test also flips the Rasterizer's static fast-path switch and has to leave it on
 * for whatever runs next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "platform/Context.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rasterizer.h"
#include "platform/display/RenderList.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"
#include "support/Golden.h"

using namespace platform;
using namespace platform::display;
using geom::Matrix;
using geom::Rectangle;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Opaque black, with alpha in the top byte. It equals what a stage colour of 0 leaves in a frame,
// which is why covered can use it as the default background.
constexpr uint32_t BLACK = 0xFF000000;

class RenderListTest : public ::testing::Test {
 protected:
  // Runs after the test body has returned, so the body's local references to sprites and bitmaps
  // are already released when the context stops.
  void TearDown() override { Context::stop(); }

  // Draws root as the stage's only child.
  Ref<BitmapData> render(const Ref<Sprite>& root, int w, int h, uint32_t rgb = 0) {
    // The stage is a plain Sprite that lives only for this call, so a root's own position, scale
    // and scroll rectangle apply as they would for a nested object.
    auto stage = make<Sprite>();
    stage->addChild(root);
    auto frame = make<BitmapData>(w, h, false, BLACK);
    RenderList::renderStage(stage, rgb, *frame);
    return frame;
  }
};

// Collects every pixel whose full 32-bit value differs from the background. A shape painted in the
// background colour goes unnoticed, so scenes checked this way use other colours, and a render
// with a non-zero stage colour needs that colour passed with its alpha byte, as 0xFFrrggbb.
Pixels covered(const BitmapData& frame, uint32_t background = BLACK) {
  Pixels out;
  for (int y = 0; y < frame.get_height(); ++y)
    for (int x = 0; x < frame.get_width(); ++x)
      if (frame.getPixel32(x, y) != background) out.insert({x, y});
  return out;
}

// Half-open on both axes: block(1, 2, 4, 4) holds columns 1 to 3 and rows 2 to 3, six pixels. An
// empty range gives an empty set.
Pixels block(int x0, int y0, int x1, int y1) {
  Pixels out;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out.insert({x, y});
  return out;
}

// White by default, so the result stands out against the black frame that covered compares with.
Ref<Shape> rectShape(double x, double y, double w, double h, uint32_t rgb = 0xFFFFFF, double alpha = 1) {
  auto s = make<Shape>();
  s->get_graphics()->beginFill(rgb, alpha);
  s->get_graphics()->drawRect(x, y, w, h);
  return s;  // left open: drawn as if ended
}

// Works out an expected pixel with the Rasterizer's own blend, so rounding agrees to the last bit.
// It follows that tests using it check which layers are blended and in what order, not the blend
// arithmetic itself.
uint32_t over(uint32_t dest, uint32_t rgb, double alpha) {
  return Rasterizer::composite(dest, true, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                               (rgb & 0xFF) / 255.0, alpha, BlendMode::NORMAL);
}

TEST_F(RenderListTest, EveryFrameStartsWithTheStageColourAndDrawsTheRetainedList) {
  auto root = make<Sprite>();
  root->addChild(rectShape(1, 1, 2, 2));
  auto frame = make<BitmapData>(4, 4, false, BLACK);
  RenderList::renderStage(root, 0x12345678, *frame);  // only the low 24 bits count
  EXPECT_EQ(frame->getPixel32(0, 0), 0xFF345678u);
  EXPECT_EQ(frame->getPixel32(1, 1), 0xFFFFFFFFu);
  // A copy is needed because the same frame is overwritten and drawn again below.
  auto first = frame->clone();
  frame->fillRect(Rectangle{0, 0, 4, 4}, 0xFFFF0000);  // whatever the last frame left
  RenderList::renderStage(root, 0x345678, *frame);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(frame->getPixel32(x, y), first->getPixel32(x, y)) << x << "," << y;
}

// Exact set equality catches both gaps and extra pixels: a cap reaching (10, 10) or a step painted
// beside the diagonal would fail just as a missing pixel would.
TEST_F(RenderListTest, ADiagonalOnePixelLineCoversExactlyTheDiagonal) {
  auto root = make<Sprite>();
  root->get_graphics()->lineStyle(1, 0xFFFFFF);
  root->get_graphics()->dedaTo(0, 0);
  root->get_graphics()->lineTo(10, 10);
  Pixels diagonal;
  for (int i = 0; i < 10; ++i) diagonal.insert({i, i});
  EXPECT_EQ(covered(*render(root, 16, 16)), diagonal);
}

// Draws a horizontal line under various scales and counts the rows it paints. With x scaled by 4
// and y by 1, HORIZONTAL turns thickness 1 into four rows while VERTICAL keeps it at one, so the
// two modes can't be swapped unnoticed.
TEST_F(RenderListTest, StrokeThicknessFollowsTheScaleMode) {
  struct Case {
    LineScaleMode mode;
    double thickness, sx, sy;
    int rows;
  } cases[] = {
      {LineScaleMode::NORMAL, 1, 4, 4, 4},     {LineScaleMode::NONE, 1, 4, 4, 1},
      {LineScaleMode::HORIZONTAL, 1, 4, 1, 4}, {LineScaleMode::VERTICAL, 1, 4, 1, 1},
      {LineScaleMode::NORMAL, 0.1, 1, 1, 1},  // never below one pixel
  };
  for (const auto& k : cases) {
    auto root = make<Sprite>();
    auto line = make<Shape>();
    root->addChild(line);
    line->set_scaleX(k.sx);
    line->set_scaleY(k.sy);
    line->get_graphics()->lineStyle(k.thickness, 0xFFFFFF, 1, false, k.mode, CapsStyle::NONE);
    // Dividing by the scale keeps the line in the same target place for each case. With both
    // scales 4 it runs locally from (0, 2) to (8, 2), which lands at (0, 8) to (32, 8).
    line->get_graphics()->dedaTo(0, 8 / k.sy);
    line->get_graphics()->lineTo(32 / k.sx, 8 / k.sy);
    auto frame = render(root, 40, 20);
    int rows = 0;
    // Column 16 is the middle of the line, well away from its ends, so the count depends on
    // thickness alone. Each comparison adds 0 or 1.
    for (int y = 0; y < 20; ++y) rows += frame->getPixel32(16, y) != BLACK;
    EXPECT_EQ(rows, k.rows) << static_cast<int>(k.mode) << " thickness " << k.thickness;
  }
}

TEST_F(RenderListTest, TransformsAndScrollRectanglesPlaceAndClipContent) {
  struct Case {
    const char* name;
    // A captureless lambda converts to this pointer, so the scene is built only when its case runs
    // and no display objects are shared between cases.
    Ref<Sprite> (*scene)();
    Pixels expected;
  } cases[] = {
      {"fractional rectangle by the centre rule",
       [] {
         auto root = make<Sprite>();
         // Spans x 1.5 to 4.5 and y 2.25 to 4.25. The centre 1.5 sits on the left edge and counts,
         // 4.5 on the right edge does not, so columns 1 to 3 are painted; the centres 2.5 and 3.5
         // give rows 2 and 3.
         root->addChild(rectShape(1.5, 2.25, 3, 2));
         return root;
       },
       block(1, 2, 4, 4)},
      {"quarter turn and scale through a parent",
       [] {
         auto root = make<Sprite>();
         auto group = make<Sprite>();
         root->addChild(group);
         group->set_x(10);
         group->set_rotation(90);
         group->set_scaleX(2);
         group->addChild(rectShape(0, 0, 2, 3));  // x' = 10 - y, y' = 2x
         return root;
       },
       block(7, 0, 10, 4)},
      {"scroll rectangle clips to its area",
       [] {
         auto root = make<Sprite>();
         auto view = make<Sprite>();
         root->addChild(view);
         view->set_x(2);
         view->set_y(2);
         // The window's corner (5, 5) lands on the view's own position, so the visible area is x 2
         // to 6 and y 2 to 5 whatever the size of the content.
         view->set_scrollRect(Rectangle{5, 5, 4, 3});
         view->addChild(rectShape(0, 0, 40, 40));
         return root;
       },
       block(2, 2, 6, 5)},
      {"scroll rectangle shifts its content",
       [] {
         auto root = make<Sprite>();
         auto view = make<Sprite>();
         root->addChild(view);
         view->set_x(2);
         view->set_y(2);
         view->set_scrollRect(Rectangle{5, 5, 4, 3});
         // Local (6, 6) is one unit inside the window's corner at (5, 5), so it appears one pixel
         // in from the view's position, at (3, 3).
         view->addChild(rectShape(6, 6, 1, 1));
         view->addChild(rectShape(20, 0, 1, 1));  // outside the window
         return root;
       },
       block(3, 3, 4, 4)},
      {"a window at fractional places by the centre rule",
       [] {
         auto root = make<Sprite>();
         auto view = make<Sprite>();
         root->addChild(view);
         view->set_x(0.7);
         view->set_y(1.3);
         // The window spans x 0.7 to 3.9 and y 1.3 to 3.4 on the frame. The centres within it are
         // 1.5, 2.5 and 3.5 across and 1.5 and 2.5 down. The content overfills it, so only the
         // clip decides the edges.
         view->set_scrollRect(Rectangle{0, 0, 3.2, 2.1});
         view->addChild(rectShape(-5, -5, 40, 40));
         return root;
       },
       block(1, 1, 4, 3)},
      {"nested scroll rectangles intersect",
       [] {
         auto root = make<Sprite>();
         auto outer = make<Sprite>();
         auto inner = make<Sprite>();
         root->addChild(outer);
         outer->addChild(inner);
         outer->set_scrollRect(Rectangle{0, 0, 6, 6});
         inner->set_x(3);
         // Alone this window would reach from x 3 to 13, but the outer one ends at 6, leaving
         // columns 3 to 5 of the top two rows.
         inner->set_scrollRect(Rectangle{0, 0, 10, 2});
         inner->addChild(rectShape(0, 0, 40, 40));
         return root;
       },
       block(3, 0, 6, 2)},
      {"invisible and fully transparent objects draw nothing",
       [] {
         auto root = make<Sprite>();
         auto hidden = rectShape(0, 0, 3, 3);
         hidden->set_visible(false);
         auto clear = rectShape(4, 0, 3, 3);
         clear->set_alpha(-1);
         auto loud = rectShape(8, 0, 1, 1);
         loud->set_alpha(5);  // clamped to 1 when drawn
         root->addChild(hidden);
         root->addChild(clear);
         root->addChild(loud);
         return root;
       },
       block(8, 0, 9, 1)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh 16 by 12 frame for each case. Failures don't stop the loop, and the trace names the
    // scene at fault.
    EXPECT_EQ(covered(*render(k.scene(), 16, 12)), k.expected);
  }
}

// Draws into a bitmap of its own while the frame is being drawn (as a text
// field refreshing a glyph cache might).
class DrawsWhileDrawn : public Shape {
 public:
  Ref<BitmapData> side = make<BitmapData>(2, 2, true, 0u);
  // Must be set before the frame is rendered, since renderContent passes it on unconditionally.
  Ref<Sprite> source;
  void renderContent(RenderPass& pass) override {
    // Comes before the shape's own fill, so a clip left behind by this nested draw would show in
    // that fill as well as in whatever is drawn later.
    side->draw(std::static_pointer_cast<DisplayObject>(source));
    Shape::renderContent(pass);
  }
};

// The nested draw sets a 1 by 1 clip while the frame's 4 by 4 clip is in force. If the two shared
// state, the 10 by 10 fill would spill out of its window or shrink to one pixel, or the later
// square at (10, 10) would be cut away.
TEST_F(RenderListTest, ADrawStartedMidFrameLeavesTheFramesClipsAlone) {
  auto root = make<Sprite>();
  auto view = make<Sprite>();
  view->set_scrollRect(Rectangle{0, 0, 4, 4});
  auto busy = make<DrawsWhileDrawn>();
  busy->source = make<Sprite>();
  auto window = make<Sprite>();
  window->set_scrollRect(Rectangle{0, 0, 1, 1});
  window->addChild(rectShape(0, 0, 5, 5));
  busy->source->addChild(window);
  busy->get_graphics()->beginFill(0xFFFFFF);
  busy->get_graphics()->drawRect(0, 0, 10, 10);
  view->addChild(busy);
  root->addChild(view);
  root->addChild(rectShape(10, 10, 2, 2));
  Pixels expected = block(0, 0, 4, 4);
  // The two blocks don't overlap, so merge moves every pixel across.
  expected.merge(block(10, 10, 12, 12));
  EXPECT_EQ(covered(*render(root, 16, 16)), expected);
  // The pair shows the side drawing took place with its own clip: the window's single pixel is
  // white and the one diagonally beyond it keeps its transparent start value.
  EXPECT_EQ(busy->side->getPixel32(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(busy->side->getPixel32(1, 1), 0u);
}

TEST_F(RenderListTest, ATurnedScrollRectangleClipsToItsQuad) {
  auto root = make<Sprite>();
  auto view = make<Sprite>();
  root->addChild(view);
  view->set_x(16);
  view->set_y(2);
  view->set_rotation(30);
  view->set_scrollRect(Rectangle{0, 0, 20, 10});
  view->addChild(rectShape(-50, -50, 100, 100));
  auto frame = render(root, 40, 40);
  // Inside when the centre, taken back into the window's space, is in [0, 20) x [0, 10).
  Matrix back = view->concatenatedMatrix();
  // Turns the window-to-frame matrix into one that takes frame points back to the window, where
  // the inside test is a plain range check. The window starts at (0, 0), so no scroll offset has
  // to be added.
  back.invert();
  int wrong = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      geom::Point p = back.transformPoint({x + 0.5, y + 0.5});
      double margin =
          std::min(std::min(std::fabs(p.x), std::fabs(p.x - 20)), std::min(std::fabs(p.y), std::fabs(p.y - 10)));
      // Centres practically on an edge line could fall either way through floating-point rounding,
      // so they are not judged.
      if (margin < 1e-6) continue;
      bool inside = p.x > 0 && p.x < 20 && p.y > 0 && p.y < 10;
      if (inside != (frame->getPixel32(x, y) != BLACK)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  // Guards against a trivial pass. The quad's area is 20 * 10 = 200 and it lies wholly within the
  // frame, so well over 150 pixels must be painted.
  EXPECT_GT(covered(*frame).size(), 150u);
}

// The rectangles share columns 2 and 3. Were the group flattened before fading, those columns
// would show only half-faded red; blending each rectangle separately leaves the white contributing
// there.
TEST_F(RenderListTest, AlphaAppliesToEachPrimitiveNotToTheGroup) {
  auto root = make<Sprite>();
  auto group = make<Sprite>();
  root->addChild(group);
  group->set_alpha(0.5);
  group->addChild(rectShape(0, 0, 4, 1, 0xFFFFFF));
  group->addChild(rectShape(2, 0, 4, 1, 0xFF0000));
  auto frame = render(root, 6, 1);
  uint32_t white = over(BLACK, 0xFFFFFF, 0.5);
  EXPECT_EQ(frame->getPixel32(1, 0), white);
  EXPECT_EQ(frame->getPixel32(3, 0), over(white, 0xFF0000, 0.5));  // the white shows through
  EXPECT_EQ(frame->getPixel32(5, 0), over(BLACK, 0xFF0000, 0.5));
}

TEST_F(RenderListTest, ColourTransformsComposeInnermostFirst) {
  auto root = make<Sprite>();
  auto group = make<Sprite>();
  auto leaf = rectShape(0, 0, 1, 1, 0xFFFFFF);
  root->addChild(group);
  group->addChild(leaf);
  // The fifth argument is the red offset. It is added after the leaf's 0.25 multiplier, and green
  // and blue pass through at full strength because neither transform alters them.
  group->setColorTransform(geom::ColorTransform(1, 1, 1, 1, 51));
  leaf->setColorTransform(geom::ColorTransform(0.25, 1, 1, 1));
  // 1 * 0.25 + 51 / 255 = 0.45 -> 115; the other order would give 64.
  EXPECT_EQ(render(root, 1, 1)->getPixel32(0, 0), 0xFF73FFFFu);
}

// Checks curve flattening against exact formulas. Drawing small and scaling up matters: flattening
// judged in local units would have its error multiplied by 4 for the circle and by 2 for the
// parabola.
TEST_F(RenderListTest, CurvesAndArcsStayWithinATenthOfAPixel) {
  // A circle of radius 120 target pixels (30 local, scaled by 4) and a
  // parabola scaled by 2: every pixel centre farther than 0.1 from the true
  // outline is on the right side of it.
  auto root = make<Sprite>();
  auto disc = make<Shape>();
  root->addChild(disc);
  disc->set_scaleX(4);
  disc->set_scaleY(4);
  disc->get_graphics()->beginFill(0xFFFFFF);
  disc->get_graphics()->drawCircle(32, 32, 30);
  auto frame = render(root, 256, 256);
  int wrong = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // Signed distance to the circle, negative inside. The local centre 32 times 4 gives 128.
      double d = std::hypot(x + 0.5 - 128, y + 0.5 - 128) - 120;
      bool on = frame->getPixel32(x, y) != BLACK;
      if ((d < -0.1 && !on) || (d > 0.1 && on)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);

  auto arch = make<Sprite>();
  auto curve = make<Shape>();
  arch->addChild(curve);
  curve->set_scaleX(2);
  curve->set_scaleY(2);
  curve->get_graphics()->beginFill(0xFFFFFF);
  curve->get_graphics()->dedaTo(0, 0);
  // Ends at (100, 0) without returning to the start, so the fill closes along y = 0. Pixel centres
  // start at y = 0.5, which keeps that closing edge out of the comparison. The arch peaks at y =
  // 100 when t is 0.5, within the 110 rows.
  curve->get_graphics()->curveTo(50, 100, 100, 0);  // in target pixels x = 200 t, y = 400 t (1 - t)
  frame = render(arch, 200, 110);
  wrong = 0;
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < 200; ++x) {
      double px = x + 0.5, py = y + 0.5, best = INFINITY;
      // Approximates the distance to the curve by its nearest sample. With 22,000 pixels and 4001
      // samples each this is some 88 million distances, so a larger frame or finer steps slow the
      // test noticeably.
      for (int k = 0; k <= 4000; ++k) {
        double t = k / 4000.0;
        best = std::min(best, std::hypot(px - 200 * t, py - 400 * t * (1 - t)));
      }
      // Uses t = px / 200, from x = 200 t, to get the curve's height above this column; the filled
      // side is the one with smaller y.
      bool inside = py < 400 * (px / 200) * (1 - px / 200);
      bool on = frame->getPixel32(x, y) != BLACK;
      if (best > 0.1 && inside != on) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(RenderListTest, GradientsSpreadAsAskedAlongTheirBox) {
  auto stripe = [this](SpreadMethod spread, GradientType type) {
    auto root = make<Sprite>();
    Matrix box;
    box.createGradientBox(32, 8, 0, 16, 0);  // the ramp spans x 16..48
    root->get_graphics()->beginGradientFill(type, {0x000000, 0xFFFFFF}, {1, 1}, {0, 255}, box, spread);
    root->get_graphics()->drawRect(0, 0, 96, 8);
    return render(root, 96, 8);
  };
  // The ramp runs from black to white, so red alone gives the position along it. Row 4 is in the
  // middle of the 8-row strip.
  auto red = [](const Ref<BitmapData>& f, int x) { return static_cast<int>((f->getPixel32(x, 4) >> 16) & 0xFF); };

  auto pad = stripe(SpreadMethod::PAD, GradientType::LINEAR);
  EXPECT_EQ(red(pad, 0), 0);
  EXPECT_EQ(red(pad, 95), 255);
  for (int x = 17; x < 48; ++x) EXPECT_GE(red(pad, x), red(pad, x - 1));
  // Pixel 32 has its centre at 32.5, which is 16.5 / 32 of the way along, or about 131; the
  // tolerance of 5 leaves room for how the ramp is sampled.
  EXPECT_NEAR(red(pad, 32), 128, 5);

  auto reflect = stripe(SpreadMethod::REFLECT, GradientType::LINEAR);
  // Mirrored about x = 48: the centres 48.5 + k and 47.5 - k are equally far from it, so the
  // values must be equal, not merely close.
  for (int k = 0; k < 32; ++k) EXPECT_EQ(red(reflect, 48 + k), red(reflect, 47 - k)) << k;

  auto repeat = stripe(SpreadMethod::REPEAT, GradientType::LINEAR);
  // One full period of 32 pixels apart. The tolerance is about one pixel's step on the ramp, 255 /
  // 32, or roughly 8.
  for (int k = 0; k < 32; ++k) EXPECT_NEAR(red(repeat, 48 + k), red(repeat, 16 + k), 8) << k;

  auto radial = stripe(SpreadMethod::PAD, GradientType::RADIAL);
  for (int x = 33; x < 48; ++x) EXPECT_GT(red(radial, x), red(radial, x - 1));  // darkest at the centre
  EXPECT_EQ(red(radial, 60), 255);                                              // beyond the radius
  // The box's centre is at x = 32, on the border between pixels 31 and 32, so pixels pair off at
  // equal distances on either side.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(red(radial, 31 - k), red(radial, 32 + k)) << k;
}

// A camera's shape: a window placed and scaled on the stage, its scroll
// rectangle clipping a canvas whose first command is its background.
Ref<Sprite> view(double x, double y, double scaleX, double scaleY, const Rectangle& window) {
  auto v = make<Sprite>();
  v->set_x(x);
  v->set_y(y);
  v->set_scaleX(scaleX);
  v->set_scaleY(scaleY);
  v->set_scrollRect(window);
  return v;
}

// The background, and a half-transparent shape over it, which shows what lay below.
Ref<Sprite> canvas(const Rectangle& background, uint32_t rgb = 0x3366CC, double alpha = 1) {
  auto c = make<Sprite>();
  // The fill goes on the canvas's own graphics and the translucent shape is a child, so the
  // background is drawn first.
  c->get_graphics()->beginFill(rgb, alpha);
  c->get_graphics()->drawRect(background.x, background.y, background.width, background.height);
  c->get_graphics()->endFill();
  c->addChild(rectShape(1, 1, 30, 2, 0xFFCC00, 0.5));
  return c;
}

// However much of the stage's colour the first background drawn lets the
// frame leave out, the picture is the one the general path draws, whatever
// the frame held before.
TEST_F(RenderListTest, BackgroundsDrawnFirstLeaveThePictureAsTheGeneralPathDrawsIt) {
  struct Case {
    const char* name;
    // Called once for each frame size, so the scale set on one tree never carries over to another.
    Ref<Sprite> (*scene)();
  };
  const Case cases[] = {
      {"a camera", [] {
         auto v = view(3, 2, 2, 2, Rectangle{0, 0, 9, 7});
         v->addChild(canvas(Rectangle{0, 0, 9, 7}));
         return v;
       }},
      {"a background beyond its window, mirrored", [] {
         auto v = view(30, 1.5, -3, 2, Rectangle{0, 0, 7, 5});
         v->addChild(canvas(Rectangle{-4, -4, 20, 20}));
         return v;
       }},
      {"at fractional places", [] {
         auto v = view(2.3, 1.7, 1.5, 1.25, Rectangle{0.4, 0, 9, 7});
         // The background falls short of its window: across the frame the window spans 2.3 to 15.8
         // but the fill only 2.6 to 14.75, so the stage colour must still be present along the
         // rim.
         v->addChild(canvas(Rectangle{0.6, 0.2, 8.1, 6.3}));
         return v;
       }},
      {"a background partly off the frame", [] {
         // Placed from x = -5, y = 12, so the covered area has to be cut to the frame before
         // anything is left out; the rows above 12 still need the stage colour.
         auto v = view(-5, 12, 2, 2, Rectangle{0, 0, 40, 40});
         v->addChild(canvas(Rectangle{0, 0, 40, 40}));
         return v;
       }},
      {"half transparent", [] {
         auto v = view(3, 2, 2, 2, Rectangle{0, 0, 9, 7});
         v->addChild(canvas(Rectangle{0, 0, 9, 7}, 0x3366CC, 0.5));
         return v;
       }},
      {"under a half-transparent parent", [] {
         auto v = view(3, 2, 2, 2, Rectangle{0, 0, 9, 7});
         v->set_alpha(0.5);
         v->addChild(canvas(Rectangle{0, 0, 9, 7}));
         return v;
       }},
      {"tinted, after an empty container", [] {
         auto root = make<Sprite>();
         // Draws nothing, so the canvas's background is still the first thing painted even though
         // it isn't in the first child.
         root->addChild(make<DisplayObjectContainer>());
         auto v = view(3, 2, 2, 2, Rectangle{0, 0, 9, 7});
         geom::ColorTransform tint;
         tint.redMultiplier = 0.5;
         v->setColorTransform(tint);
         v->addChild(canvas(Rectangle{0, 0, 9, 7}));
         root->addChild(v);
         return root;
       }},
      {"faded", [] {
         auto v = view(3, 2, 2, 2, Rectangle{0, 0, 9, 7});
         auto c = canvas(Rectangle{0, 0, 9, 7});
         geom::ColorTransform fade;
         fade.alphaMultiplier = 0.5;
         c->setColorTransform(fade);
         v->addChild(c);
         return v;
       }},
      {"turned", [] {
         auto v = view(12, 0, 2, 2, Rectangle{0, 0, 9, 7});
         v->set_rotation(30);
         v->addChild(canvas(Rectangle{0, 0, 9, 7}));
         return v;
       }},
      {"after a bitmap", [] {
         auto root = make<Sprite>();
         auto pixels = make<BitmapData>(3, 3, true, 0x80FF0000u);
         root->addChild(make<Bitmap>(pixels));
         auto v = view(0, 0, 2, 2, Rectangle{0, 0, 9, 7});
         v->addChild(canvas(Rectangle{0, 0, 9, 7}));
         root->addChild(v);
         return root;
       }},
      {"a path out and back, covering nothing", [] {
         auto v = view(3, 2, 2, 2, Rectangle{0, 0, 9, 7});
         auto c = make<Sprite>();
         auto g = c->get_graphics();
         g->beginFill(0x3366CC);
         g->dedaTo(0, 0);
         g->lineTo(9, 0);
         g->lineTo(9, 7);
         g->lineTo(9, 0);
         g->lineTo(0, 0);
         g->endFill();
         v->addChild(c);
         return v;
       }},
      {"two cameras, side by side", [] {
         auto root = make<Sprite>();
         for (int k = 0; k < 2; ++k) {
           // The windows cover columns 2 to 15 and 17 to 30. Column 16 between them must keep the
           // stage colour.
           auto v = view(2 + 15 * k, 3, 2, 2, Rectangle{0, 0, 7, 7});
           v->addChild(canvas(Rectangle{0, 0, 7, 7}, k ? 0x116611 : 0x661111));
           root->addChild(v);
         }
         return root;
       }},
  };
  // Drawn in bands at this size, the tall one taller than a band.
  for (auto [w, h] : {std::pair{36, 24}, std::pair{1024, 640}}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(k.name) + " in " + std::to_string(w) + " x " + std::to_string(h));
      auto root = k.scene();
      // Replaces the root's own vertical scale and leaves the horizontal one. A camera window 7
      // units high becomes 280 rows; where the root is a wrapper the two scales multiply, so a
      // view scaled by 2 gets 560.
      if (h > 24) root->set_scaleY(40);
      auto stage = make<Sprite>();
      stage->addChild(root);
      // A static switch, not part of the frame, so it must be set before each rendering. The
      // second call also leaves fast paths on for later tests.
      Rasterizer::setFastPaths(false);
      auto reference = make<BitmapData>(w, h, false, 0xFFFF00FFu);
      RenderList::renderStage(stage, 0x202020, *reference);
      Rasterizer::setFastPaths(true);
      // Starts from green where the reference started from magenta, so a pixel that either
      // rendering fails to write shows up as a difference.
      auto frame = make<BitmapData>(w, h, false, 0xFF00FF00u);
      RenderList::renderStage(stage, 0x202020, *frame);
      int wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) wrong += frame->getPixel32(x, y) != reference->getPixel32(x, y);
      EXPECT_EQ(wrong, 0);
    }
  }
}

// Puts fills, strokes, a curve, a gradient, a rotated bitmap and tiles into one frame, so changes
// in how they combine are caught too. Changing any coordinate, colour or drawing order here calls
// for a new golden frame.
TEST_F(RenderListTest, AComposedSceneMatchesItsGoldenFrame) {
  auto root = make<Sprite>();
  auto g = root->get_graphics();
  g->beginFill(0x3366CC);
  g->drawRoundRect(4, 4, 60, 40, 16);
  g->beginFill(0xFFCC00, 0.75);
  g->drawCircle(70, 30, 20);
  g->endFill();
  g->lineStyle(3, 0xFF3333);
  g->dedaTo(10, 70);
  g->lineTo(40, 90);
  g->curveTo(70, 110, 100, 70);
  // Replaces the 3-wide red stroke for what follows. The fill was already ended, so the ellipse is
  // only an outline.
  g->lineStyle(1, 0xFFFFFF, 1, true);
  g->drawEllipse(104, 60, 40, 24);

  auto gradient = make<Shape>();
  Matrix box;
  box.createGradientBox(48, 48, M_PI / 4, 0, 0);
  gradient->get_graphics()->beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x00FF00, 0x0000FF}, {1, 0.5, 1},
                                              {0, 128, 255}, box, SpreadMethod::REFLECT);
  gradient->get_graphics()->drawRect(0, 0, 48, 48);
  gradient->set_x(104);
  gradient->set_y(4);
  root->addChild(gradient);

  auto pixels = make<BitmapData>(4, 4, true, 0);
  // Gives each of the 16 pixels its own colour, red rising with x and green with y in steps of
  // 0x40, so a flipped or shifted sample is visible. The largest value is 3 * 0x40 = 0xC0, which
  // stays within its byte.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) pixels->setPixel32(x, y, 0xFF000000u | (x * 0x40u << 16) | (y * 0x40u << 8) | 0x80u);
  auto pic = make<Bitmap>(pixels);
  pic->set_x(12);
  pic->set_y(100);
  pic->set_scaleX(4);
  pic->set_scaleY(4);
  pic->set_rotation(-30);
  root->addChild(pic);

  // Uses the same bitmap as the picture above, so editing its pixels changes both parts of the
  // scene.
  auto sheet = make<Tilesheet>(pixels);
  sheet->addTileRect(Rectangle{0, 0, 2, 2}, geom::Point{1, 1});
  auto tiles = make<Shape>();
  sheet->drawTiles(tiles->get_graphics(), {0, 0, 0, 3, 0, 0, 3});
  tiles->set_x(60);
  tiles->set_y(104);
  tiles->set_scaleX(4);
  tiles->set_scaleY(4);
  tiles->set_alpha(0.5);
  root->addChild(tiles);

  EXPECT_TRUE(golden::matches(*render(root, 160, 120, 0x202020), "display/scene"));
}

}  // namespace
