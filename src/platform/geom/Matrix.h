#pragma once
// An affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
//
// translate, scale, rotate and concat apply the new transform after the
// current one (M' = T * M). rotate turns clockwise on screen (y points down).

#include "platform/geom/Point.h"

namespace platform::geom {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Matrix() = default;
  Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
      : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

  void identity() { *this = Matrix(); }
  void translate(double dx, double dy);
  void scale(double sx, double sy);
  void rotate(double radians);
  // this = m * this: m applies after the current transform.
  void concat(const Matrix& m);
  // A singular matrix becomes the identity.
  void invert();
  Point transformPoint(const Point& p) const;
  // Maps without the translation.
  Point deltaTransformPoint(const Point& p) const;
  void createGradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);
  Matrix clone() const { return *this; }
  void setTo(double a_, double b_, double c_, double d_, double tx_, double ty_) {
    *this = Matrix(a_, b_, c_, d_, tx_, ty_);
  }

  // The product m * n: n applies to a point first.
  static Matrix multiply(const Matrix& m, const Matrix& n) {
    return Matrix(m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d, m.b * n.c + m.d * n.d,
                  m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty);
  }

  bool operator==(const Matrix&) const = default;
};

}  // namespace platform::geom
