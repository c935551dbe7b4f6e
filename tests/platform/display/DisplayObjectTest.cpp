/*
 * Builds small trees of Shape, Sprite and Bitmap objects and checks what follows from their
 * position, scale, rotation and scroll rectangle: matrices, point conversion, bounds, and the
 * width and height setters. The content mostly comes from box, whose size is known exactly, so
 * expected numbers can be worked out by hand and compared through expectRect. The last test turns
 * to the list of enter-frame listeners, which lives in the Context and not in a display object. It
 * therefore stops the Context before and after its work.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Context.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/EnterFrameRegistry.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/geom/Transform.h"

using namespace platform;
using namespace platform::display;
using geom::Matrix;
using geom::Point;
using geom::Rectangle;

namespace {

// Draws without a line style, since a stroke would widen the bounds by half its thickness and the
// tests rely on exactly w by h.
Ref<Shape> box(double x, double y, double w, double h) {
  auto s = make<Shape>();
  s->get_graphics()->beginFill(0xFFFFFF);
  s->get_graphics()->drawRect(x, y, w, h);
  s->get_graphics()->endFill();
  return s;
}

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

}  // namespace

TEST(DisplayObject, LocalMatrixTurnsClockwiseAndQuarterTurnsAreExact) {
  auto s = make<Shape>();
  s->set_x(3);
  s->set_y(4);
  s->set_scaleX(2);
  s->set_scaleY(5);
  // At 90 degrees the x axis (2, 0) becomes (0, 2) and the y axis (0, 5) becomes (-5, 0).
  // std::cos(M_PI / 2) is about 6e-17, so plain trigonometry would not give the zeros expected
  // here.
  s->set_rotation(90);
  EXPECT_EQ(s->localMatrix(), Matrix(0, 2, -5, 0, 3, 4));
  s->set_rotation(-270);
  EXPECT_EQ(s->localMatrix(), Matrix(0, 2, -5, 0, 3, 4));
  s->set_rotation(30);
  Point p = s->localMatrix().transformPoint({1, 0});  // +x turns towards +y
  EXPECT_NEAR(p.x, 3 + 2 * std::cos(M_PI / 6), 1e-12);
  EXPECT_NEAR(p.y, 4 + 2 * std::sin(M_PI / 6), 1e-12);
}

TEST(DisplayObject, WorldMatrixGoesThroughParentsAndTheirScrollOffsets) {
  auto root = make<Sprite>();
  auto mid = make<Sprite>();
  auto leaf = make<Shape>();
  root->addChild(mid);
  mid->addChild(leaf);
  root->set_x(100);
  root->set_scaleX(2);
  root->set_scaleY(2);
  mid->set_scrollRect(Rectangle{10, 20, 50, 50});
  leaf->set_x(1);
  leaf->set_y(2);
  // (0,0) of leaf: (1,2) in mid, (-9,-18) after the scroll, then root.
  Point g = leaf->localToGlobal({0, 0});
  EXPECT_EQ(g.x, 100 - 18);
  EXPECT_EQ(g.y, -36);
  // The same numbers as one matrix: 2 * (1 - 10) + 100 = 82 and 2 * (2 - 20) = -36.
  EXPECT_EQ(leaf->get_transform()->get_concatenatedMatrix(), Matrix(2, 0, 0, 2, 82, -36));
  // The way back undoes it: (84 - 82) / 2 = 1 and (-30 + 36) / 2 = 3.
  Point back = leaf->globalToLocal({84, -30});
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 3, 1e-12);
}

TEST(DisplayObject, BoundsOfTurnedAndScaledContentInEverySpace) {
  auto root = make<Sprite>();
  auto mid = make<Sprite>();
  auto leaf = box(0, 0, 10, 20);
  root->addChild(mid);
  mid->addChild(leaf);
  // The turn maps (x, y) to (-y, x), so the 10 by 20 box covers x from -20 to 0 and y from 0 to
  // 10; the shift by 5 makes that -15 to 5.
  leaf->set_rotation(90);
  leaf->set_x(5);
  mid->set_scaleX(3);
  mid->set_x(7);

  EXPECT_NEAR(leaf->get_width(), 20, 1e-12);
  EXPECT_NEAR(leaf->get_height(), 10, 1e-12);
  expectRect(leaf->getBounds(mid), -15, 0, 20, 10);
  expectRect(leaf->getBounds(leaf), 0, 0, 10, 20);
  // Scaled by 3 and moved by 7, the span -15 to 5 becomes -38 to 22, which is 60 wide.
  expectRect(mid->getBounds(root), 7 - 45, 0, 60, 10);
  // A null space means global coordinates; root has no transform of its own, so the result equals
  // the one in root.
  expectRect(leaf->getBounds(nullptr), 7 - 45, 0, 60, 10);
  // In a space that is not an ancestor: through the world matrices.
  auto side = make<Sprite>();
  root->addChild(side);
  side->set_x(-38);
  expectRect(leaf->getBounds(side), 0, 0, 60, 10);
  EXPECT_NEAR(mid->get_width(), 60, 1e-12);
}

TEST(DisplayObject, ContentBoundsUniteGraphicsBitmapsAndInvisibleChildren) {
  auto root = make<Sprite>();
  root->get_graphics()->beginFill(0);
  root->get_graphics()->drawRect(-5, -5, 2, 2);
  auto pic = make<Bitmap>(make<BitmapData>(4, 3));
  pic->set_x(10);
  pic->set_visible(false);
  root->addChild(pic);
  // The fill spans -5 to -3 and the bitmap 10 to 14 by 0 to 3, so the union runs from -5 to 14 and
  // from -5 to 3.
  expectRect(root->getBounds(root), -5, -5, 19, 8);
  EXPECT_EQ(root->get_width(), 19);

  auto empty = make<Sprite>();
  empty->set_x(50);
  empty->addChild(make<Sprite>());
  empty->addChild(make<Bitmap>());  // no pixels: nothing
  // The sprite stands at x = 50, yet bounds without content are all zero and do not carry its
  // position.
  expectRect(empty->getBounds(nullptr), 0, 0, 0, 0);
  EXPECT_EQ(empty->get_width(), 0);
  empty->set_width(30);  // nothing to scale
  EXPECT_EQ(empty->get_scaleX(), 1);
}

TEST(DisplayObject, AScrollRectangleShiftsAndLimitsTheBounds) {
  auto view = make<Sprite>();
  view->addChild(box(0, 0, 100, 100));
  view->set_scrollRect(Rectangle{90, 20, 40, 30});
  // Only x from 90 to 100 and y from 20 to 50 of the content lie inside the rectangle, and its
  // corner becomes the origin.
  expectRect(view->getBounds(view), 0, 0, 10, 30);
}

TEST(DisplayObject, WritingWidthAndHeightSetsTheScaleThatReadsBack) {
  auto s = box(0, 0, 10, 20);
  s->set_width(25);
  s->set_height(5);
  EXPECT_DOUBLE_EQ(s->get_scaleX(), 2.5);
  EXPECT_DOUBLE_EQ(s->get_scaleY(), 0.25);
  EXPECT_DOUBLE_EQ(s->get_width(), 25);

  s->set_scaleX(-1);  // a mirror stays a mirror
  s->set_width(30);
  EXPECT_DOUBLE_EQ(s->get_scaleX(), -3);

  auto turned = box(0, 0, 10, 20);
  turned->set_rotation(30);
  // The turned width is 10 * scaleX * cos 30 + 20 * scaleY * sin 30. The second term stays at 10,
  // so scaleX must come to about 2.31; multiplying it by the plain ratio of the widths would miss
  // 30.
  turned->set_width(30);
  EXPECT_NEAR(turned->get_width(), 30, 1e-12);
  EXPECT_DOUBLE_EQ(turned->get_scaleY(), 1);
  turned->set_rotation(90);  // scaleX no longer reaches the width: left alone
  double before = turned->get_scaleX();
  turned->set_width(7);
  EXPECT_EQ(turned->get_scaleX(), before);
}

TEST(DisplayObject, TransformHandsOutColourTransformCopies) {
  auto s = make<Sprite>();
  EXPECT_TRUE(s->get_transform()->get_colorTransform().isIdentity());
  geom::ColorTransform ct(0.5, 1, 1, 1, 10);
  s->get_transform()->set_colorTransform(ct);
  auto copy = s->get_transform()->get_colorTransform();
  copy.redMultiplier = 0;
  EXPECT_NE(copy, s->get_transform()->get_colorTransform());
  EXPECT_EQ(s->get_transform()->get_colorTransform(), ct);
  // Unlike the colour transform, the Transform object itself is the same one on repeated calls.
  EXPECT_EQ(s->get_transform(), s->get_transform());
}

TEST(EnterFrameRegistry, ListsLiveListenersInOrderOfFirstRegistration) {
  Context::stop();
  Ref<DisplayObject> a = make<Sprite>(), b = make<Sprite>(), c = make<Shape>();
  events::Listener onA = [](const Ref<events::Event>&) {};
  events::Listener onB = [](const Ref<events::Event>&) {};
  events::Listener onC = [](const Ref<events::Event>&) {};
  b->addEventListener(events::Event::ENTER_FRAME, onB);
  a->addEventListener(events::Event::ENTER_FRAME, onA);
  // A listener for another event type must not enter a into the list a second time.
  a->addEventListener("resize", onA);
  c->addEventListener(events::Event::ENTER_FRAME, onC);
  // b leaves and comes back: it keeps its first place.
  b->removeEventListener(events::Event::ENTER_FRAME, onB);
  auto& registry = Context::state<EnterFrameRegistry>();
  // Refilled each time, whatever the list held before.
  std::vector<Ref<DisplayObject>> listening{c, c, c};
  auto snapshot = [&] {
    registry.snapshot(listening);
    return listening;
  };
  EXPECT_EQ(snapshot(), (std::vector<Ref<DisplayObject>>{a, c}));
  b->addEventListener(events::Event::ENTER_FRAME, onB);
  EXPECT_EQ(snapshot(), (std::vector<Ref<DisplayObject>>{b, a, c}));
  // Held weakly: an object dropped by everyone else disappears.
  a.reset();
  // The vector from the last snapshot still holds a strong reference to a; without clearing it, a
  // would stay alive and be listed.
  listening.clear();
  EXPECT_EQ(snapshot(), (std::vector<Ref<DisplayObject>>{b, c}));
  Context::stop();
}
