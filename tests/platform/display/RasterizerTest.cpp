#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "platform/Context.h"
#include "platform/display/BitmapData.h"
#include "platform/display/RasterPixel.h"
#include "platform/display/Rasterizer.h"
#include "support/Golden.h"
#include "support/KernelSets.h"
#include "support/NonFinite.h"

using platform::make;
using platform::Ref;
using platform::display::BitmapData;
using platform::display::BlendMode;
using platform::display::Clip;
using platform::display::Fill;
using platform::display::GradientStop;
using platform::display::Paint;
using platform::display::Rasterizer;
using platform::display::Surface;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using Contours = std::vector<std::vector<Point>>;

namespace {

struct Canvas {
  std::vector<uint32_t> px;
  Surface s;
  Canvas(int32_t w, int32_t h, uint32_t fill = 0xFF000000, bool opaque = true) : px(size_t(w) * h, fill) {
    s = Surface{px.data(), w, h, opaque};
  }
  uint32_t at(int32_t x, int32_t y) const { return px[size_t(y) * s.width + x]; }
  Clip clip() const { return Clip::of(s); }
};

Ref<BitmapData> bitmapOf(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& texel) {
  auto b = make<BitmapData>(w, h, true, 0u);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b->data()[size_t(y) * w + x] = texel(x, y);
  b->touch();
  return b;
}

// A small sprite: distinct opaque colours, one transparent and two half-transparent texels.
Ref<BitmapData> sprite() {
  return bitmapOf(6, 4, [](int32_t x, int32_t y) -> uint32_t {
    if (x == 0 && y == 0) return 0;
    if (x == 5 && y == 3) return 0x80FF0000;
    if (x == 2 && y == 1) return 0x4000FF80;
    return 0xFF000000u | uint32_t(40 * x + 15) << 16 | uint32_t(60 * y + 20) << 8 | uint32_t(200 - 30 * x);
  });
}

Contours rect(double x0, double y0, double x1, double y1) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; }

Fill solid(uint32_t rgb, double alpha = 1) {
  Fill f;
  f.rgb = rgb;
  f.alpha = alpha;
  return f;
}

// Paints every covered pixel +1 on a black opaque canvas, so the canvas counts coverage.
Paint counting() {
  Paint p;
  p.blend = BlendMode::ADD;
  return p;
}

Ref<BitmapData> white() { return bitmapOf(1, 1, [](int32_t, int32_t) { return 0xFF010101u; }); }

}  // namespace

TEST(RasterizerCoverage, AxisAlignedShapesCoverTheCentresFromTheLeftAndTopEdgeOn) {
  struct Case {
    double lo, hi;           // one side of the rectangle, as given (reversed = mirrored)
    int32_t first, last;     // the pixel columns and rows covered: [first, last)
  };
  const Case cases[] = {
      {0.5, 2.5, 0, 2}, {2.5, 0.5, 0, 2}, {0.49, 2.51, 0, 3}, {0.51, 2.49, 1, 2},
      {1.0, 1.4, 1, 1}, {3.2, 3.7, 3, 4}, {-2.0, 1.5, 0, 1}, {6.5, 12.0, 6, 8},
  };
  auto one = white();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    Canvas fill(8, 8), quad(8, 8);
    Rasterizer::fillContours(fill.s, fill.clip(), rect(c.lo, c.lo, c.hi, c.hi), solid(0x010101), counting());
    Matrix m(c.hi - c.lo, 0, 0, c.hi - c.lo, c.lo, c.lo);
    Rasterizer::drawQuad(quad.s, quad.clip(), *one, Rectangle{0, 0, 1, 1}, m, false, 1, 1, 1, 1, counting());
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) {
        uint32_t inside = (x >= c.first && x < c.last && y >= c.first && y < c.last) ? 1 : 0;
        ASSERT_EQ(fill.at(x, y), 0xFF000000u | inside * 0x010101) << x << "," << y;
        ASSERT_EQ(quad.at(x, y), 0xFF000000u | inside * 0x010101) << x << "," << y;
      }
  }
}

TEST(RasterizerCoverage, PrimitivesSharingEdgesCoverEachPixelOnce) {
  // A fan of triangles around an off-grid centre against the polygon they tile.
  const Point c{9.3, 7.7};
  std::vector<Point> ring;
  for (int k = 0; k < 7; ++k)
    ring.push_back({c.x + 7.1 * std::cos(2 * std::numbers::pi * k / 7), c.y + 6.3 * std::sin(2 * std::numbers::pi * k / 7)});
  ring[2] = {c.x - 0.5, c.y + 6.8};  // a vertex on a pixel column centre
  Canvas fan(20, 16), whole(20, 16);
  for (int k = 0; k < 7; ++k)
    Rasterizer::fillContours(fan.s, fan.clip(), {{c, ring[k], ring[(k + 1) % 7]}}, solid(0x010101), counting());
  Rasterizer::fillContours(whole.s, whole.clip(), {ring}, solid(0x010101), counting());
  EXPECT_EQ(fan.px, whole.px);

  // Rotated quads side by side in tile space: the shared edges are mapped by one matrix.
  auto one = white();
  Canvas quads(40, 40);
  Matrix r;
  r.rotate(0.4);
  r.translate(14.25, 3.5);
  int covered = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Matrix m(1, 0, 0, 1, 7 * i, 7 * j);
      Rasterizer::drawQuad(quads.s, quads.clip(), *one, Rectangle{0, 0, 1, 1},
                           Matrix::multiply(r, Matrix::multiply(m, Matrix(7, 0, 0, 7, 0, 0))), false, 1, 1, 1, 1,
                           counting());
    }
  Canvas single(40, 40);
  Rasterizer::drawQuad(single.s, single.clip(), *one, Rectangle{0, 0, 1, 1},
                       Matrix::multiply(r, Matrix(21, 0, 0, 21, 0, 0)), false, 1, 1, 1, 1, counting());
  for (uint32_t v : quads.px) covered += v == 0xFF010101u;
  EXPECT_EQ(quads.px, single.px);
  EXPECT_GT(covered, 400);
}

TEST(RasterizerFill, NonZeroWindingPaintsOverlapsOnceAndReversedContoursCutHoles) {
  Canvas c(12, 12);
  Paint half;
  Contours overlapping = rect(1, 1, 7, 7);
  overlapping.push_back(rect(4, 4, 10, 10)[0]);
  Rasterizer::fillContours(c.s, c.clip(), overlapping, solid(0xFFFFFF, 0.5), half);
  EXPECT_EQ(c.at(2, 2), 0xFF808080u);
  EXPECT_EQ(c.at(5, 5), 0xFF808080u);  // inside both: still painted once
  EXPECT_EQ(c.at(8, 8), 0xFF808080u);
  EXPECT_EQ(c.at(8, 2), 0xFF000000u);

  Canvas h(12, 12);
  Contours ring = rect(1, 1, 11, 11);
  std::vector<Point> inner = rect(4, 4, 8, 8)[0];
  ring.push_back({inner.rbegin(), inner.rend()});
  Rasterizer::fillContours(h.s, h.clip(), ring, solid(0xFFFFFF), Paint{});
  EXPECT_EQ(h.at(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(h.at(5, 5), 0xFF000000u);

  // A pentagram: the centre winds twice and is filled.
  Canvas star(20, 20);
  std::vector<Point> pts;
  for (int k = 0; k < 5; ++k) {
    double a = -std::numbers::pi / 2 + k * 4 * std::numbers::pi / 5;
    pts.push_back({10 + 9 * std::cos(a), 10 + 9 * std::sin(a)});
  }
  Rasterizer::fillContours(star.s, star.clip(), {pts}, solid(0xFFFFFF), Paint{});
  EXPECT_EQ(star.at(10, 10), 0xFFFFFFFFu);
}

TEST(RasterizerFill, DegenerateInputDrawsNothing) {
  auto src = sprite();
  const Canvas blank(8, 8);
  std::vector<std::function<void(Canvas&)>> draws = {
      [](Canvas& c) { Rasterizer::fillContours(c.s, c.clip(), {{{1, 1}, {NaN, 3}, {5, 5}}}, solid(0xFFFFFF), {}); },
      [](Canvas& c) {
        Contours two = rect(1, 1, 5, 5);
        two.push_back({{0, 0}, {Inf, 0}, {0, 2}});
        Rasterizer::fillContours(c.s, c.clip(), two, solid(0xFFFFFF), {});
      },
      [](Canvas& c) { Rasterizer::fillContours(c.s, c.clip(), {{{1, 1}, {3, 3}, {6, 6}}}, solid(0xFFFFFF), {}); },
      [](Canvas& c) { Rasterizer::fillContours(c.s, c.clip(), rect(1, 1, 5, 5), solid(0xFFFFFF, 0), {}); },
      [&](Canvas& c) {
        Rasterizer::drawQuad(c.s, c.clip(), *src, {0, 0, 6, 4}, Matrix(1, 2, 0.5, 1, 0, 0), false, 1, 1, 1, 1, {});
      },
      [&](Canvas& c) {
        Rasterizer::drawQuad(c.s, c.clip(), *src, {0, 0, 6, 4}, Matrix(1, 0, 0, 1, NaN, 0), false, 1, 1, 1, 1, {});
      },
      [&](Canvas& c) {
        Rasterizer::drawQuad(c.s, c.clip(), *src, {1, 1, 0, 2}, Matrix(), false, 1, 1, 1, 1, {});
      },
      [&](Canvas& c) {
        Rasterizer::drawQuad(c.s, c.clip(), *src, {0, 0, Inf, 2}, Matrix(), false, 1, 1, 1, 1, {});
      },
      [&](Canvas& c) {
        Paint gone;
        gone.alpha = 0;
        Rasterizer::drawQuad(c.s, c.clip(), *src, {0, 0, 6, 4}, Matrix(), true, 1, 1, 1, 1, gone);
      },
      [](Canvas& c) {
        auto disposed = sprite();
        disposed->dispose();
        Rasterizer::drawQuad(c.s, c.clip(), *disposed, {0, 0, 6, 4}, Matrix(), false, 1, 1, 1, 1, {});
      },
  };
  for (size_t k = 0; k < draws.size(); ++k) {
    Canvas c(8, 8);
    draws[k](c);
    EXPECT_EQ(c.px, blank.px) << "case " << k;
  }
}

namespace {

// The compositing rule in doubles, as written, on 8-bit inputs.
double ruleInDoubles(uint32_t dest, bool opaque, uint32_t src, BlendMode m, int shift) {
  double s = ((src >> shift) & 255) / 255.0, d = ((dest >> shift) & 255) / 255.0, a = (src >> 24) / 255.0;
  double b = m == BlendMode::ADD ? std::min(1.0, s + d)
             : m == BlendMode::MULTIPLY ? s * d
             : m == BlendMode::SCREEN ? s + d - s * d
                                      : s;
  if (opaque) return (a * b + (1 - a) * d) * 255;
  double ad = (dest >> 24) / 255.0, ao = a + ad * (1 - a);
  if (shift == 24) return ao * 255;
  return (a * (1 - ad) * s + a * ad * b + (1 - a) * ad * d) / ao * 255;
}

}  // namespace

TEST(RasterizerComposite, IntegerRuleIsTheRuleOnQuantisedInputsRoundedHalfUp) {
  for (uint32_t x = 0; x <= 65535; ++x)
    ASSERT_EQ(platform::display::raster::div255(x), uint32_t(std::floor(x / 255.0 + 0.5))) << x;
  std::mt19937 rng(7);
  std::uniform_int_distribution<uint32_t> any;
  const BlendMode modes[] = {BlendMode::NORMAL, BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::SCREEN};
  for (int k = 0; k < 400000; ++k) {
    uint32_t dest = any(rng), src = any(rng);
    if (k % 5 == 0) dest &= 0x03FFFFFF;  // nearly transparent destinations
    if (k % 7 == 0) src &= 0x03FFFFFF;
    bool opaque = k & 1;
    BlendMode m = modes[k % 4];
    uint32_t out = platform::display::raster::compositeBytes(dest, opaque, src, m);
    if ((src >> 24) == 0) {
      ASSERT_EQ(out, dest);
      continue;
    }
    for (int shift = 0; shift < 32; shift += 8) {
      if (opaque && shift == 24) {
        ASSERT_EQ(out >> 24, 0xFFu);
        continue;
      }
      double v = ruleInDoubles(dest, opaque, src, m, shift);
      uint32_t got = (out >> shift) & 255;
      // Exactly on a half the doubles may fall either way; the integers round up.
      double tie = std::abs(v - std::floor(v) - 0.5);
      uint32_t expected = uint32_t(std::clamp(std::floor(v + 0.5), 0.0, 255.0));
      if (tie < 1e-9) expected = uint32_t(std::ceil(v - 1e-9));
      ASSERT_EQ(got, expected) << std::hex << dest << " " << src << " " << int(m) << " " << opaque << " " << shift;
    }
  }
}

// The fast paths and the vector kernels against the general per-pixel path
// with the scalar kernels, whatever the scale, turn, mirror, tint, blend,
// sampling, clip and target.
TEST(RasterizerFastPaths, MatchTheGeneralPathPixelForPixel) {
  auto src = bitmapOf(9, 7, [](int32_t x, int32_t y) -> uint32_t {
    uint32_t a = (x + y) % 4 == 0 ? 0 : ((x * y) % 3 == 0 ? 0xFF : 0x30 + 20 * x);
    return a << 24 | uint32_t(x * 28) << 16 | uint32_t(y * 36) << 8 | uint32_t(255 - x * y * 4);
  });
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  const BlendMode modes[] = {BlendMode::NORMAL, BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::SCREEN};
  const double scales[] = {1, 4, 9, -4, 1.01, 0.37, -2.5, 3.7, 2, -1, 12};
  for (int k = 0; k < 600; ++k) {
    SCOPED_TRACE(k);
    bool opaque = k % 3 != 0;
    uint32_t background = opaque ? 0xFF203040 : 0x80406080;
    Rectangle sr{std::floor(u(rng) * 3) + (k % 5 == 0 ? 0.5 : 0), std::floor(u(rng) * 3), 2 + std::floor(u(rng) * 6),
                 (k % 2 ? 1.5 : 1) + std::floor(u(rng) * 5)};
    double sx = scales[k % 11], sy = scales[(k / 11) % 11];
    Matrix m(sx, 0, 0, sy, u(rng) * 60 - 5, u(rng) * 44 - 5);
    if (k % 7 == 0) m.tx = std::floor(m.tx) + 0.5;
    if (k % 3 == 1) m.tx = std::floor(m.tx), m.ty = std::floor(m.ty);  // whole pixels
    if (k % 8 == 5) {
      m.rotate(0.3 + u(rng) * 5);  // turned about the origin, then placed inside
      m.translate(32, 24);
    }
    bool smooth = k % 4 == 1;
    double tint[4] = {1, 1, 1, 1};
    if (k % 6 >= 3) tint[0] = u(rng), tint[1] = 1.5, tint[2] = u(rng), tint[3] = u(rng);
    Paint paint;
    paint.blend = k % 2 ? BlendMode::NORMAL : modes[(k / 3) % 4];
    if (k % 10 == 9) paint.color = ColorTransform(0.5, 1, 0.8, 1, 20, 0, -10, 0);
    if (k % 11 == 10) paint.alpha = 0.6;
    Clip clip{0, 0, 100, 60, {}};
    if (k % 5 == 2) clip.intersectRect(5, 7, 50, 40);
    if (k % 5 == 3) {
      const Point q[4] = {{10.3, 2}, {60, 20.5}, {40, 46}, {2, 30.25}};
      clip.intersectQuad(q);
    }
    ASSERT_TRUE(kernel_sets::eachSetDrawsTheGeneralPicture([&] {
      Canvas c(100, 60, background, opaque);
      Rasterizer::drawQuad(c.s, clip, *src, sr, m, smooth, tint[0], tint[1], tint[2], tint[3], paint);
      Rasterizer::fillContours(c.s, clip, rect(3.5, 30, 40, 35.5), solid(0x8040C0, 0.6), paint);
      return c.px;
    }));
  }
}

// Turned quads whose edges run through pixel centres, a hair either side of
// them, or step along them from row to row, and quads too tall, too steep or
// too far out for that stepping: the fast paths cover the same pixels as the
// general path, untinted and tinted.
TEST(RasterizerFastPaths, TurnedEdgesNearPixelCentresMatchTheGeneralPath) {
  auto src = sprite();
  struct Case {
    const char* name;
    Matrix m;
  };
  Matrix rotated;
  rotated.scale(5, 5);
  rotated.rotate(0.7);
  rotated.translate(31.5, 2.5);
  const Case cases[] = {
      {"slope 2 through centres", Matrix(2, 1, -1, 2, 20.5, 3.5)},
      {"a hair right", Matrix(2, 1, -1, 2, 20.5 + 1e-7, 3.5)},
      {"a hair left", Matrix(2, 1, -1, 2, 20.5 - 2.5e-7, 3.5)},
      {"just clear", Matrix(2, 1, -1, 2, 20.5 + 3e-6, 3.5)},
      {"slope a third", Matrix(1, 3, -3, 1, 30.5, 2.5)},
      {"diagonal, corners on centres", Matrix(3, 3, -3, 3, 30.5, 1.5)},
      {"rotated", rotated},
      {"taller than stepping allows", Matrix(1, 2000, -2, 1, 40, -6000)},
      {"beyond 2^20", Matrix(5e5, 1, -1, 0.3, -1.5e6, 10)},
      {"steeper than stepping allows", Matrix(3000, 1, -1, 3, -9000, 20)},
  };
  for (const Case& c : cases)
    for (double red : {1.0, 0.5}) {
      SCOPED_TRACE(testing::Message() << c.name << (red < 1 ? " tinted" : ""));
      std::vector<uint32_t> reference;
      ASSERT_TRUE(kernel_sets::eachSetDrawsTheGeneralPicture(
          [&] {
            Canvas fast(64, 48, 0xFF203040);
            Rasterizer::drawQuad(fast.s, fast.clip(), *src, Rectangle{0, 0, 6, 4}, c.m, false, red, 1, 1, 1, Paint{});
            return fast.px;
          },
          &reference));
      ASSERT_GT(std::count_if(reference.begin(), reference.end(), [](uint32_t p) { return p != 0xFF203040; }), 8);
    }
}

// Turned quads over an opaque target leave out the pixels that can only show
// transparent texels: sprites whose texels show in a disc, a corner, a thin
// diagonal, one row, or nowhere, turned, scaled and placed every way and cut
// from whole and fractional rectangles, cover the same pixels with the same
// bytes as the general path.
TEST(RasterizerFastPaths, TurnedQuadsLeaveOutOnlyTransparentTexels) {
  const int32_t w = 13, h = 9;
  using Shape = std::function<bool(int32_t, int32_t)>;
  const std::pair<const char*, Shape> shapes[] = {
      {"disc", [](int32_t x, int32_t y) { return (x - 6) * (x - 6) * 4 + (y - 4) * (y - 4) * 9 <= 150; }},
      {"corner", [](int32_t x, int32_t y) { return x >= 11 && y >= 7; }},
      {"diagonal", [](int32_t x, int32_t y) { return x == y + 2; }},
      {"one row", [](int32_t x, int32_t y) { return y == 3 && x > 2 && x < 9; }},
      {"nothing", [](int32_t, int32_t) { return false; }},
  };
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0, 1);
  for (const auto& shape : shapes) {
    const char* name = shape.first;
    const Shape& shows = shape.second;
    auto src = bitmapOf(w, h, [&](int32_t x, int32_t y) -> uint32_t {
      if (!shows(x, y)) return 0x00FFFFFFu;  // transparent, with a colour that would show if blended wrongly
      return ((x + y) % 3 ? 0xFF000000u : 0x90000000u) | uint32_t(x * 19) << 16 | uint32_t(y * 27) << 8 | 0x40;
    });
    for (int k = 0; k < 40; ++k) {
      SCOPED_TRACE(testing::Message() << name << " " << k);
      Rectangle sr = k % 4 == 3 ? Rectangle{0.5, 0.25, w - 1.0, h - 0.75} : Rectangle{0, 0, double(w), double(h)};
      Matrix m;
      const double scale = k % 5 == 0 ? 0.7 : 1 + u(rng) * 5;
      m.scale(scale * (k % 3 == 1 ? -1 : 1), scale * (0.6 + u(rng)));
      m.rotate(0.05 + u(rng) * 6.2);
      m.translate(40 + u(rng) * 8, 30 + u(rng) * 6);
      if (k % 6 == 2) m.tx = std::floor(m.tx) + 0.5, m.ty = std::floor(m.ty) + 0.5;
      ASSERT_TRUE(kernel_sets::eachSetDrawsTheGeneralPicture([&] {
        Canvas c(80, 60, 0xFF203040);
        Rasterizer::drawQuad(c.s, c.clip(), *src, sr, m, false, 1, 1, 1, 1, Paint{});
        return c.px;
      }));
    }
  }
}

// What a turned quad leaves out follows the bitmap's texels from one draw to
// the next: a texel made to show after a first draw shows in the second.
TEST(RasterizerFastPaths, TurnedQuadsSeeTexelsChangedBetweenDraws) {
  auto src = bitmapOf(8, 8, [](int32_t x, int32_t y) { return x < 3 && y < 3 ? 0xFF80C040u : 0u; });
  Matrix m;
  m.scale(3, 3);
  m.rotate(0.4);
  m.translate(30, 10);
  Canvas first(64, 48, 0xFF000000);
  Rasterizer::drawQuad(first.s, first.clip(), *src, Rectangle{0, 0, 8, 8}, m, false, 1, 1, 1, 1, Paint{});
  src->data()[7 * 8 + 7] = 0xFFFF0000u;
  src->touch();
  Canvas second(64, 48, 0xFF000000);
  Rasterizer::drawQuad(second.s, second.clip(), *src, Rectangle{0, 0, 8, 8}, m, false, 1, 1, 1, 1, Paint{});
  int32_t before = 0, after = 0;
  for (size_t i = 0; i < first.px.size(); ++i) {
    before += first.px[i] == 0xFFFF0000u;
    after += second.px[i] == 0xFFFF0000u;
  }
  EXPECT_EQ(before, 0);
  EXPECT_GE(after, 4);  // a 3 x 3 texel, turned
}

// One painter drawing the same rectangle one to one again and again (upright
// and mirrored, cut by the target's edges, and other rectangles between)
// gives the bytes of the general path drawing each quad in turn; a second
// painter sees the texels changed since the first.
TEST(RasterizerFastPaths, RepeatedRectanglesMatchTheGeneralPath) {
  auto src = bitmapOf(30, 12, [](int32_t x, int32_t y) -> uint32_t {
    uint32_t a = (x * 7 + y * 3) % 5 == 0 ? 0 : ((x + y) % 4 ? 0xFF : 0x20 + 9 * x);
    return a << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 20) << 8 | uint32_t(250 - x * 3);
  });
  struct Quad {
    Rectangle r;
    Matrix m;
  };
  // On a grid, little overlapping, the outer ones cut by the target's edges.
  std::vector<Quad> quads;
  std::mt19937 rng(9);
  std::uniform_int_distribution<int> jitter(0, 3);
  const Rectangle rects[] = {{3, 1, 21, 10}, {0, 0, 30, 12}, {5, 2, 9, 7}};
  for (int k = 0; k < 120; ++k) {
    const Rectangle& r = rects[k % 9 < 6 ? 0 : (k % 9 == 6 ? 1 : 2)];
    double sy = k % 5 == 2 ? -1 : 1, x = (k % 8) * 26 - 8 + jitter(rng), y = (k / 8) * 13 - 5 + jitter(rng);
    quads.push_back({r, Matrix(1, 0, 0, sy, x, y + (sy < 0 ? r.height : 0))});
  }
  // Texels that were transparent show in the second pass, and opaque ones turn clear.
  auto flip = [&] {
    for (int32_t x = 3; x < 24; ++x) src->data()[size_t(4) * 30 + x] ^= 0xFF000000u;
    src->touch();
  };
  // Both passes' pictures, the bitmap as it was again after them.
  std::vector<uint32_t> reference;
  ASSERT_TRUE(kernel_sets::eachSetDrawsTheGeneralPicture(
      [&] {
        std::vector<uint32_t> passes;
        for (int pass = 0; pass < 2; ++pass) {
          Canvas fast(190, 190, 0xFF203040);
          Clip clip = fast.clip();
          platform::display::QuadPainter painter(fast.s, clip, *src, false, Paint{});
          for (const Quad& q : quads) painter.draw(q.r, q.m, 1, 1, 1, 1);
          passes.insert(passes.end(), fast.px.begin(), fast.px.end());
          flip();
        }
        return passes;
      },
      &reference));
  const size_t half = reference.size() / 2;
  ASSERT_FALSE(std::equal(reference.begin(), reference.begin() + half, reference.begin() + half));
}

// One painter drawing a rectangle at whole scales again and again keeps its
// rows spread to the columns: a quad after others as wide but at another
// scale, mirrored, or cut by the other edge of the target, takes its own.
TEST(RasterizerFastPaths, RepeatedQuadsAtWholeScalesMatchTheGeneralPath) {
  auto src = bitmapOf(30, 12, [](int32_t x, int32_t y) -> uint32_t {
    uint32_t a = (x * 7 + y * 3) % 5 == 0 ? 0 : ((x + y) % 4 ? 0xFF : 0x20 + 9 * x);
    return a << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 20) << 8 | uint32_t(250 - x * 3);
  });
  const Rectangle r{3, 1, 20, 10};
  // Scale 2 (40 x 20 pixels), then 3 cut to the same 40 by the right edge;
  // mirrored; cut by the right edge twice, then by the left.
  const Matrix quads[] = {Matrix(2, 0, 0, 2, 10, 5),   Matrix(2, 0, 0, 2, 10, 30),  Matrix(3, 0, 0, 2, 80, 5),
                          Matrix(-2, 0, 0, 2, 90, 5),  Matrix(-2, 0, 0, 2, 90, 30), Matrix(3, 0, 0, -2, 20, 80),
                          Matrix(2, 0, 0, 2, 81, 60),  Matrix(2, 0, 0, 2, 81, 85),  Matrix(2, 0, 0, 2, -1, 100),
                          Matrix(2, 0, 0, 2, -1, 125)};
  ASSERT_TRUE(kernel_sets::eachSetDrawsTheGeneralPicture([&] {
    Canvas fast(120, 150, 0xFF203040);
    Clip clip = fast.clip();
    platform::display::QuadPainter painter(fast.s, clip, *src, false, Paint{});
    for (const Matrix& m : quads) painter.draw(r, m, 1, 1, 1, 1);
    return fast.px;
  }));
}

// Axis-aligned quads from one painter at whole and fractional places (pixel
// centres on texel edges, a hair either side of them, far out and cut by the
// target), upright and mirrored, at scale 1 and between and beyond it, from
// whole and fractional rectangles, the same rectangle drawn again and again
// (from sources prepared for its columns, then at a quarter pixel further,
// with other columns): the same bytes as the general path.
TEST(RasterizerFastPaths, WholeAndFractionalPlacesMatchTheGeneralPath) {
  auto src = bitmapOf(30, 12, [](int32_t x, int32_t y) -> uint32_t {
    uint32_t a = (x * 7 + y * 3) % 5 == 0 ? 0 : ((x + y) % 4 ? 0xFF : 0x20 + 9 * x);
    return a << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 20) << 8 | uint32_t(250 - x * 3);
  });
  // Just past a half, scale 1 starts a hair short of a texel edge, which its
  // steps of a little over 1 cross within a row, so that a texel is skipped;
  // the last two have one coordinate a hair from an edge, the other clear.
  const double fractions[][2] = {{0, 0},        {0.37, 0.61},         {0.5, 0.5},
                                 {1e-9, 0.999999999}, {0.25, 0.75}, {0.999999999, 1e-9},
                                 {0.5 + 2e-9, 0.5 + 2e-9}, {0.5 - 2e-9, 0.5 - 2e-9},
                                 {0.5 + 2e-9, 0.25},  {0.25, 0.5 - 2e-9}};
  const double scales[][2] = {{1, 1}, {1, -1}, {-1, 1}, {1.5, 1.5}, {2, -3}, {4, 4}, {0.6, 1}};
  const Rectangle rects[] = {{0, 0, 30, 12}, {3, 1, 21, 10}, {2.5, 1.25, 20, 9.5}};
  const double places[][2] = {{7, 5}, {20, 40}, {40.25, 20}, {-9, 30}, {60, -4}, {1000, 20}};
  for (const auto& f : fractions)
    for (const auto& k : scales)
      for (const Rectangle& r : rects) {
        SCOPED_TRACE(testing::Message() << f[0] << "," << f[1] << " scale " << k[0] << "," << k[1] << " rect " << r.x);
        auto matrixAt = [&](const double* at) {
          return Matrix(k[0], 0, 0, k[1], at[0] + f[0] + (k[0] < 0 ? -k[0] * r.width : 0),
                        at[1] + f[1] + (k[1] < 0 ? -k[1] * r.height : 0));
        };
        ASSERT_TRUE(kernel_sets::eachSetDrawsTheGeneralPicture([&] {
          Canvas fast(90, 70, 0xFF203040);
          Clip clip = fast.clip();
          platform::display::QuadPainter painter(fast.s, clip, *src, false, Paint{});
          for (const auto& at : places) painter.draw(r, matrixAt(at), 1, 1, 1, 1);
          return fast.px;
        }));
      }
}

// Tinted quads of rectangles too big to map texel by texel take their texels
// through tables kept per pipeline. Painters whose paints differ in one value
// (the alpha, the colour transform) draw tints each differing from the one
// before in one channel, the next painter starting with the last one's last
// tint, upright, scaled and turned: every quad gives the general path's bytes.
TEST(RasterizerFastPaths, TintedQuadsThroughKeptTablesMatchTheGeneralPath) {
  auto src = bitmapOf(40, 20, [](int32_t x, int32_t y) -> uint32_t {
    uint32_t a = (x + 2 * y) % 7 == 0 ? 0 : ((x * y) % 5 ? 0xFF : 0x18 + 5 * x);
    return a << 24 | uint32_t(x * 6) << 16 | uint32_t(y * 12) << 8 | uint32_t(255 - x * 5);
  });
  const double tints[][4] = {{0.5, 0.9, 0.2, 0.7}, {0.6, 0.9, 0.2, 0.7}, {0.6, 0.8, 0.2, 0.7},
                             {0.6, 0.8, 0.3, 0.7}, {0.6, 0.8, 0.3, 1},   {0.6, 0.8, 0.3, 1}};
  Paint faded;
  faded.alpha = 0.6;
  Paint shifted = faded;
  shifted.color = ColorTransform(0.5, 1, 0.8, 1, 20, 0, -10, 0);
  Paint shiftedMore = shifted;
  shiftedMore.color.redOffset = 21;
  const Paint paints[] = {Paint{}, faded, shifted, shiftedMore};
  Matrix turned;
  turned.scale(1.5, 1.5);
  turned.rotate(0.6);
  turned.translate(70, 10);
  const Matrix places[] = {Matrix(1, 0, 0, 1, 3, 4), Matrix(2, 0, 0, 2, 50.37, 20.61), Matrix(-1, 0, 0, 1, 80, 50),
                           turned};
  ASSERT_TRUE(kernel_sets::eachSetDrawsTheGeneralPicture([&] {
    Canvas fast(130, 90, 0xFF203040);
    Clip clip = fast.clip();
    for (int n = 0; n < 4; ++n) {
      auto tint = [&](int k) { return tints[n % 2 ? 5 - k : k]; };
      platform::display::QuadPainter painter(fast.s, clip, *src, false, paints[n]);
      for (int k = 0; k < 6; ++k)
        painter.draw(Rectangle{2, 1, 36, 18}, places[(n + k) % 4], tint(k)[0], tint(k)[1], tint(k)[2], tint(k)[3]);
    }
    return fast.px;
  }));
}

TEST(RasterizerSampling, QuarterTurnsAndMirrorsAtIntegerOffsetsReproduceTexels) {
  auto src = sprite();
  const int32_t w = 6, h = 4;
  struct Case {
    const char* name;
    Matrix m;
    std::function<Point(int32_t, int32_t)> where;  // texel -> target pixel
  };
  Matrix turned;  // the turn built from rotate(), whose cosine is not exactly 0
  turned.translate(-w / 2.0, -h / 2.0);
  turned.rotate(-std::numbers::pi / 2);
  turned.translate(h / 2.0 + 3, w / 2.0 + 2);
  const Case cases[] = {
      {"identity", Matrix(1, 0, 0, 1, 3, 2), [](int32_t x, int32_t y) { return Point{3.0 + x, 2.0 + y}; }},
      {"mirror x", Matrix(-1, 0, 0, 1, 3 + w, 2), [](int32_t x, int32_t y) { return Point{3.0 + w - 1 - x, 2.0 + y}; }},
      {"mirror y", Matrix(1, 0, 0, -1, 3, 2 + h), [](int32_t x, int32_t y) { return Point{3.0 + x, 2.0 + h - 1 - y}; }},
      {"quarter clockwise", Matrix(0, 1, -1, 0, 3 + h, 2), [](int32_t x, int32_t y) { return Point{3.0 + h - 1 - y, 2.0 + x}; }},
      {"half turn", Matrix(-1, 0, 0, -1, 3 + w, 2 + h),
       [](int32_t x, int32_t y) { return Point{3.0 + w - 1 - x, 2.0 + h - 1 - y}; }},
      {"rotate(-pi/2)", turned, [](int32_t x, int32_t y) { return Point{3.0 + y, 2.0 + w - 1 - x}; }},
  };
  for (const Case& c : cases)
    for (bool smooth : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (smooth ? " smooth" : ""));
      Canvas t(12, 12, 0, false);
      Rasterizer::drawQuad(t.s, t.clip(), *src, Rectangle{0, 0, w, h}, c.m, smooth, 1, 1, 1, 1, Paint{});
      int32_t drawn = 0;
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
          Point p = c.where(x, y);
          ASSERT_EQ(t.at(int32_t(p.x), int32_t(p.y)), src->getPixel32(x, y)) << x << "," << y;
          drawn += src->getPixel32(x, y) != 0;
        }
      int32_t nonzero = 0;
      for (uint32_t v : t.px) nonzero += v != 0;
      EXPECT_EQ(nonzero, drawn);
    }
}

TEST(RasterizerSampling, BilinearStaysInsideTheRectangleAndIgnoresTransparentColour) {
  // Cell 0 is green with a transparent red texel; cell 1 (next to it) is blue.
  auto atlas = bitmapOf(4, 2, [](int32_t x, int32_t y) -> uint32_t {
    if (x >= 2) return 0xFF0000FF;
    return x == 1 && y == 1 ? 0x00FF0000 : 0xFF00FF00;
  });
  Canvas t(16, 16);
  Rasterizer::drawQuad(t.s, t.clip(), *atlas, Rectangle{0, 0, 2, 2}, Matrix(7.3, 0, 0, 7.3, 0.6, 0.2), true, 1, 1, 1, 1,
                       Paint{});
  for (uint32_t v : t.px) {
    EXPECT_EQ(v & 0xFF, 0u) << std::hex << v;           // no blue from the neighbour cell
    EXPECT_EQ((v >> 16) & 0xFF, 0u) << std::hex << v;   // no red from the transparent texel
  }
  EXPECT_EQ(t.at(3, 3), 0xFF00FF00u);
}

TEST(RasterizerClip, QuadAndRectClipsKeepExactlyTheCoveredCentres) {
  const Point q[4] = {{3.3, 1.0}, {18.5, 6.25}, {13.0, 19.7}, {0.5, 12.0}};
  Canvas clipped(20, 20), filled(20, 20);
  Clip clip = clipped.clip();
  clip.intersectQuad(q);
  clip.intersectRect(2, 0, 20, 15);
  Rasterizer::fillContours(clipped.s, clip, rect(0, 0, 20, 20), solid(0xFFFFFF), Paint{});
  Clip rows = filled.clip();
  rows.intersectRect(2, 0, 20, 15);
  Rasterizer::fillContours(filled.s, rows, {{q[0], q[1], q[2], q[3]}}, solid(0xFFFFFF), Paint{});
  EXPECT_EQ(clipped.px, filled.px);

  auto one = white();
  Canvas quad(20, 20);
  Rasterizer::drawQuad(quad.s, clip, *one, Rectangle{0, 0, 1, 1}, Matrix(20, 0, 0, 20, 0, 0), false, 1, 1, 1, 1,
                       Paint{});
  for (size_t k = 0; k < quad.px.size(); ++k) ASSERT_EQ(quad.px[k] != 0xFF000000u, filled.px[k] != 0xFF000000u) << k;
}

TEST(RasterizerGradient, StopsSpreadAndInterpolation) {
  auto line = [](Fill::Spread spread, bool linearRgb, std::vector<GradientStop> stops) {
    Canvas c(64, 1);
    Fill f;
    f.kind = Fill::Kind::Linear;
    f.stops = std::move(stops);
    f.spread = spread;
    f.linearRgb = linearRgb;
    f.gradientToTarget.createGradientBox(32, 1, 0, 16, 0);  // from x 16 to x 48
    Rasterizer::fillContours(c.s, c.clip(), rect(0, 0, 64, 1), f, Paint{});
    return c;
  };
  const std::vector<GradientStop> blackToWhite = {{0x000000, 1, 0}, {0xFFFFFF, 1, 255}};
  Canvas pad = line(Fill::Spread::Pad, false, blackToWhite);
  EXPECT_EQ(pad.at(3, 0), 0xFF000000u);
  EXPECT_EQ(pad.at(60, 0), 0xFFFFFFFFu);
  EXPECT_EQ(pad.at(32, 0), 0xFF838383u);  // r = 1.03125 * 127.5 = 131.48
  for (int x = 17; x < 48; ++x) EXPECT_GT(pad.at(x, 0), pad.at(x - 1, 0));
  Canvas reflect = line(Fill::Spread::Reflect, false, blackToWhite);
  Canvas repeat = line(Fill::Spread::Repeat, false, blackToWhite);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(reflect.at(48 + x, 0), reflect.at(47 - x, 0)) << x;  // mirrored at the end
  EXPECT_EQ(reflect.at(49, 0), 0xFFF3F3F3u);  // r = 266.95 reflects to 243.05
  EXPECT_EQ(repeat.at(49, 0), 0xFF0B0B0Bu);   // and repeats to 10.95
  EXPECT_EQ(repeat.at(15, 0), 0xFFFCFCFCu);   // r = -3.98 repeats to 252.02
  // Linear light: halfway between black and white is 0.5 in light, 188 stored.
  Canvas lin = line(Fill::Spread::Pad, true, {{0x000000, 1, 0}, {0xFFFFFF, 1, 255}});
  Canvas mid(1, 1);
  Fill f;
  f.kind = Fill::Kind::Linear;
  f.stops = {{0x000000, 1, 0}, {0xFFFFFF, 1, 255}};
  f.linearRgb = true;
  f.gradientToTarget = Matrix(1, 0, 0, 1, 0.5, 0.5);  // the pixel centre at gx = 0: r = 127.5
  Rasterizer::fillContours(mid.s, mid.clip(), rect(0, 0, 1, 1), f, Paint{});
  EXPECT_EQ(mid.at(0, 0), 0xFFBCBCBCu);
  EXPECT_GT(lin.at(24, 0) & 0xFF, pad.at(24, 0) & 0xFF);

  // Stops out of order and alphas: the fill sorts, and alpha interpolates.
  Canvas radial(21, 21, 0xFF0000FF);
  Fill r;
  r.kind = Fill::Kind::Radial;
  r.stops = {{0x00FF00, 0, 255}, {0xFF0000, 1, 0}};
  r.gradientToTarget.createGradientBox(20, 20, 0, 0.5, 0.5);
  Rasterizer::fillContours(radial.s, radial.clip(), rect(0, 0, 21, 21), r, Paint{});
  EXPECT_EQ(radial.at(10, 10), 0xFFFF0000u);  // the centre: first stop, opaque red
  EXPECT_EQ(radial.at(0, 0), 0xFF0000FFu);    // beyond the radius: transparent green
}

TEST(RasterizerStroke, OutlinesFillOnceWithTheirCaps) {
  // A 1-pixel line from (0, 0) to (10, 10) with round caps covers the diagonal only.
  Canvas diag(12, 12);
  Rasterizer::fillContours(diag.s, diag.clip(),
                           Rasterizer::strokeContours({{0, 0}, {10, 10}}, false, 1, Rasterizer::Caps::Round),
                           solid(0xFFFFFF), Paint{});
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 12; ++x)
      ASSERT_EQ(diag.at(x, y), (x == y && x < 10) ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;

  // Caps along a horizontal line from x 2 to 8, thickness 3 (rows 4 to 6).
  struct Case {
    Rasterizer::Caps caps;
    int32_t first, last;  // columns covered on the centre row
  };
  // The round caps' discs have 9 sides here: the left one reaches x 0.59, the right one 9.5.
  for (const Case& c : {Case{Rasterizer::Caps::None, 2, 8}, Case{Rasterizer::Caps::Square, 0, 9},
                        Case{Rasterizer::Caps::Round, 1, 9}}) {
    Canvas t(12, 10);
    Rasterizer::fillContours(t.s, t.clip(), Rasterizer::strokeContours({{2, 5.5}, {8, 5.5}}, false, 3, c.caps),
                             solid(0x010101), counting());
    for (int32_t x = 0; x < 12; ++x) EXPECT_EQ(t.at(x, 5), x >= c.first && x < c.last ? 0xFF010101u : 0xFF000000u) << x;
    EXPECT_EQ(t.at(0, 4), c.caps == Rasterizer::Caps::Square ? 0xFF010101u : 0xFF000000u);  // a square corner
    EXPECT_EQ(t.at(2, 3), 0xFF000000u);
  }

  // A closed polyline with joints, half transparent: every covered pixel painted once.
  Canvas once(30, 30);
  Rasterizer::fillContours(once.s, once.clip(),
                           Rasterizer::strokeContours({{4, 4}, {25, 6}, {14, 26}, {12, 10}}, true, 4.5,
                                                      Rasterizer::Caps::Round),
                           solid(0xFFFFFF, 0.5), Paint{});
  int covered = 0;
  for (uint32_t v : once.px) {
    ASSERT_TRUE(v == 0xFF000000u || v == 0xFF808080u) << std::hex << v;
    covered += v == 0xFF808080u;
  }
  EXPECT_GT(covered, 200);
}

// Golden frames: a sprite turned, mirrored and scaled, nearest and smoothed.
TEST(RasterizerGolden, TransformedQuads) {
  auto src = sprite();
  Canvas t(96, 64, 0xFF283038);
  Rectangle all{0, 0, 6, 4};
  auto draw = [&](Matrix m, bool smooth) {
    Rasterizer::drawQuad(t.s, t.clip(), *src, all, m, smooth, 1, 1, 1, 1, Paint{});
  };
  draw(Matrix(4, 0, 0, 4, 2, 2), false);
  draw(Matrix(-4, 0, 0, 4, 54, 2), false);
  draw(Matrix(2.5, 0, 0, -3.25, 60.3, 16.6), false);
  Matrix turn(5, 0, 0, 5, -15, -10);
  turn.rotate(0.5);
  turn.translate(30, 42);
  draw(turn, false);
  turn.translate(42, 0);
  draw(turn, true);
  draw(Matrix(3.5, 1.2, -0.8, 3.1, 70, 30), true);
  EXPECT_TRUE(golden::matches(t.s, "raster/quads_transformed"));
}

// Tints, alpha, colour transforms and the four blends over a banded background.
TEST(RasterizerGolden, BlendedQuads) {
  auto src = sprite();
  Canvas t(96, 64);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 96; ++x) t.px[size_t(y) * 96 + x] = 0xFF000000u | uint32_t(x * 2) << 16 | uint32_t(y * 3) << 8 | 0x60;
  const BlendMode modes[] = {BlendMode::NORMAL, BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::SCREEN};
  for (int k = 0; k < 4; ++k) {
    Paint p;
    p.blend = modes[k];
    Rasterizer::drawQuad(t.s, t.clip(), *src, {0, 0, 6, 4}, Matrix(3, 0, 0, 3, 2 + 24 * k, 2), false, 1, 1, 1, 1, p);
    Rasterizer::drawQuad(t.s, t.clip(), *src, {0, 0, 6, 4}, Matrix(3, 0, 0, 3, 2 + 24 * k, 18), false, 1, 0.5, 0.2,
                         0.7, p);
    p.color = ColorTransform(0.5, 1, 1, 1, 0, 64, 0, 0);
    p.alpha = 0.5;
    Rasterizer::drawQuad(t.s, t.clip(), *src, {0, 0, 6, 4}, Matrix(3, 0, 0, 3, 2 + 24 * k, 34), true, 1, 1, 1, 1, p);
    Fill f = solid(0xFF8000, 0.75);
    Paint fp;
    fp.blend = modes[k];
    Rasterizer::fillContours(t.s, t.clip(), rect(2 + 24 * k, 50, 20 + 24 * k, 62), f, fp);
  }
  EXPECT_TRUE(golden::matches(t.s, "raster/quads_blended"));
}

// A transparent target (alpha composited too) clipped by a turned scroll area.
TEST(RasterizerGolden, ClippedQuadsOnATransparentTarget) {
  auto src = sprite();
  Canvas t(64, 64, 0x00000000, false);
  Clip clip = t.clip();
  const Point q[4] = {{32, 4}, {60, 32}, {32, 60}, {4, 32}};
  clip.intersectQuad(q);
  clip.intersectRect(0, 0, 64, 52);
  Rasterizer::fillContours(t.s, clip, rect(0, 0, 64, 64), solid(0x3050A0, 0.5), Paint{});
  Rasterizer::drawQuad(t.s, clip, *src, {0, 0, 6, 4}, Matrix(9, 0, 0, 9, 3, 10), false, 1, 1, 1, 1, Paint{});
  Matrix m(6, 0, 0, 6, -18, -12);
  m.rotate(-0.3);
  m.translate(40, 44);
  Rasterizer::drawQuad(t.s, clip, *src, {0, 0, 6, 4}, m, true, 1, 1, 1, 1, Paint{});
  EXPECT_TRUE(golden::matches(t.s, "raster/quads_clipped"));
}

TEST(RasterizerGolden, FillsAndGradients) {
  Canvas t(96, 64, 0xFF101010);
  Rasterizer::fillContours(t.s, t.clip(), rect(2.5, 2.5, 20.25, 14.75), solid(0xE04020), Paint{});
  Rasterizer::fillContours(t.s, t.clip(), rect(10, 8, 30, 20), solid(0x20A0E0, 0.5), Paint{});
  const Fill::Spread spreads[] = {Fill::Spread::Pad, Fill::Spread::Reflect, Fill::Spread::Repeat};
  for (int k = 0; k < 3; ++k) {
    Fill f;
    f.kind = Fill::Kind::Linear;
    f.stops = {{0xFF0000, 1, 0}, {0x00FF00, 0.5, 128}, {0x0000FF, 1, 255}};
    f.spread = spreads[k];
    f.gradientToTarget.createGradientBox(12, 12, std::numbers::pi / 6, 40 + 18 * k, 4);
    Rasterizer::fillContours(t.s, t.clip(), rect(34 + 18 * k, 2, 50 + 18 * k, 28), f, Paint{});
  }
  for (int k = 0; k < 2; ++k) {
    Fill f;
    f.kind = Fill::Kind::Radial;
    f.stops = {{0xFFFFFF, 1, 0}, {0xFF00FF, 1, 160}, {0x004000, 1, 255}};
    f.spread = k ? Fill::Spread::Reflect : Fill::Spread::Pad;
    f.linearRgb = k == 1;
    f.gradientToTarget.createGradientBox(30, 20, 0, 4 + 46 * k, 34);
    std::vector<Point> circle;
    for (int s = 0; s < 40; ++s)
      circle.push_back({19 + 46 * k + 16 * std::cos(s * std::numbers::pi / 20), 48 + 14 * std::sin(s * std::numbers::pi / 20)});
    Rasterizer::fillContours(t.s, t.clip(), {circle}, f, Paint{});
  }
  EXPECT_TRUE(golden::matches(t.s, "raster/fills_gradients"));
}

TEST(RasterizerGolden, Strokes) {
  Canvas t(64, 48, 0xFF202020);
  std::vector<Point> zigzag = {{4, 40}, {14, 8}, {24, 40}, {34, 8.5}, {44, 40.25}};
  Rasterizer::fillContours(t.s, t.clip(), Rasterizer::strokeContours(zigzag, false, 3, Rasterizer::Caps::Round),
                           solid(0xFFD040, 0.8), Paint{});
  Rasterizer::fillContours(t.s, t.clip(),
                           Rasterizer::strokeContours({{50, 6}, {60, 20}, {50, 34}}, true, 2, Rasterizer::Caps::None),
                           solid(0x40C0FF), Paint{});
  Rasterizer::fillContours(t.s, t.clip(),
                           Rasterizer::strokeContours({{48, 42}, {62, 42}}, false, 5, Rasterizer::Caps::Square),
                           solid(0xFF4040, 0.6), Paint{});
  EXPECT_TRUE(golden::matches(t.s, "raster/strokes"));
}
