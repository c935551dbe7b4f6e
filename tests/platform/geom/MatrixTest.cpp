/*
 * Checks the matrix operations by sending points through them and comparing the results with
 * values worked out by hand. Steps are appended, so the order of calls is the order in which a
 * point meets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/geom/Matrix.h"

using platform::geom::Matrix;
using platform::geom::Point;

namespace {

// Allows a tiny error, because sines and cosines of fractions of pi are not exact in doubles.
void expectNear(const Point& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

}  // namespace

TEST(Matrix, EachStepAppliesAfterTheCurrentTransform) {
  Matrix m;
  m.translate(10, 0);
  m.scale(2, 3);
  // (1, 1) -> translate (11, 1) -> scale (22, 3).
  expectNear(m.transformPoint(Point{1, 1}), 22, 3);
  m.rotate(std::numbers::pi / 2);
  // A positive quarter turn takes +x to +y (clockwise on screen).
  expectNear(m.transformPoint(Point{1, 1}), -3, 22);

  Matrix n(1, 0, 0, 1, 5, 7);
  Matrix s(2, 0, 0, 2, 0, 0);
  n.concat(s);  // translate first, then scale
  EXPECT_EQ(n, Matrix(2, 0, 0, 2, 10, 14));
  // The right operand of multiply applies first, the reverse of how concat reads.
  EXPECT_EQ(Matrix::multiply(s, Matrix(1, 0, 0, 1, 5, 7)), n);
  // Leaves out the translation: transformPoint would give (12, 16) here.
  EXPECT_EQ(n.deltaTransformPoint(Point{1, 1}), (Point{2, 2}));
  n.identity();
  EXPECT_EQ(n, Matrix());
}

TEST(Matrix, QuarterTurnAboutTheCentreMovesPixelsExactly) {
  // A w x h image turned by -pi/2 about its centre and placed at (ox, oy).
  const int w = 5, h = 3;
  const double ox = 7, oy = 11;
  Matrix m;
  m.identity();
  m.translate(-w / 2.0, -h / 2.0);
  m.rotate(-std::numbers::pi / 2);
  // The turned image is h wide and w high, so the half sizes swap.
  m.translate(h / 2.0 + ox, w / 2.0 + oy);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel centres stay half a unit from the cell edges, so rounding cannot change the floor.
      // Pixel (0, 0) lands at (7.5, 15.5), cell (7, 15).
      Point c = m.transformPoint(Point{x + 0.5, y + 0.5});
      EXPECT_EQ(std::floor(c.x), ox + y) << x << "," << y;
      EXPECT_EQ(std::floor(c.y), oy + w - 1 - x) << x << "," << y;
      EXPECT_NEAR(c.x - std::floor(c.x), 0.5, 1e-9);
      EXPECT_NEAR(c.y - std::floor(c.y), 0.5, 1e-9);
    }
}

TEST(Matrix, InvertUndoesAndSingularBecomesIdentity) {
  Matrix m;
  m.scale(2, 4);
  m.rotate(0.3);
  m.translate(5, -6);
  Matrix inv = m;
  inv.invert();
  Point p{3.25, -1.5};
  expectNear(inv.transformPoint(m.transformPoint(p)), p.x, p.y);

  // The second has determinant 1 * 4 - 2 * 2 = 0. The translation is dropped too.
  const Matrix singular[] = {Matrix(0, 0, 0, 0, 3, 4), Matrix(1, 2, 2, 4, 3, 4), Matrix(NAN, 0, 0, 1, 0, 0),
                             Matrix(INFINITY, 0, 0, 1, 0, 0)};
  for (Matrix s : singular) {
    s.invert();
    EXPECT_EQ(s, Matrix());
  }
}

TEST(Matrix, GradientBoxMapsTheUnitSquareOntoTheBox) {
  Matrix m;
  // Half sizes 50 and 20 become the scale, and the box centre (60, 40) the translation.
  m.createGradientBox(100, 40, 0, 10, 20);
  expectNear(m.transformPoint(Point{-1, -1}), 10, 20);
  expectNear(m.transformPoint(Point{1, 1}), 110, 60);
  expectNear(m.transformPoint(Point{0, 0}), 60, 40);
  // Rotated a quarter turn, the gradient axis runs from top to bottom.
  m.createGradientBox(100, 40, std::numbers::pi / 2, 10, 20);
  expectNear(m.transformPoint(Point{-1, 0}), 60, 20);
  expectNear(m.transformPoint(Point{1, 0}), 60, 60);
}
