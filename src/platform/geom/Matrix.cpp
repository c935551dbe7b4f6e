/*
 * Builds each transform step as a matrix and multiplies it on the left of the current one, so the
 * order of calls matters.
 */
#include "platform/geom/Matrix.h"

#include <cmath>

namespace platform::geom {

void Matrix::concat(const Matrix& m) { *this = multiply(m, *this); }

void Matrix::translate(double dx, double dy) {
  tx += dx;
  ty += dy;
}

void Matrix::scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }

void Matrix::rotate(double radians) {
  double cs = std::cos(radians), sn = std::sin(radians);
  concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::invert() {
  double det = a * d - b * c;
  // Also catches a NaN or infinite determinant, not just zero.
  if (det == 0 || !std::isfinite(det)) {
    identity();
    return;
  }
  Matrix r(d / det, -b / det, -c / det, a / det, 0, 0);
  // Uses the inverted linear part with the old tx and ty, hence the separate r. Scale 2 with tx 10
  // inverts to scale 0.5 with tx -5.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  *this = r;
}

Point Matrix::transformPoint(const Point& p) const { return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Point Matrix::deltaTransformPoint(const Point& p) const { return Point{a * p.x + c * p.y, b * p.x + d * p.y}; }

void Matrix::createGradientBox(double width, double height, double rotation, double tx_, double ty_) {
  // translate(centre) * scale(half size) * rotate(rotation), the rotation applied first.
  identity();
  // With no rotation, the square from -1 to 1 fills the box: for 200 by 100 at the origin, (1, 0)
  // maps to (200, 50).
  rotate(rotation);
  scale(width / 2, height / 2);
  translate(tx_ + width / 2, ty_ + height / 2);
}

}  // namespace platform::geom
