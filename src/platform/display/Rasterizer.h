#pragma once
// The one software rasterizer behind every drawn pixel (internal).
//
// Coverage is all or nothing: a pixel is covered when its centre is inside the
// shape in target space (top-left rule), so primitives sharing an edge never
// both cover, nor both miss, a pixel on it. Sub-pixel positions are kept
// exactly.
//
// Compositing. The source colour of a pixel (texel or fill, after tint,
// colour transform and alphas, all in doubles) is quantised to 8 bits a
// channel: s = round(s * 255), alpha a = round(alpha * 255), round(x) being
// floor(x + 0.5). With a = 0 the pixel is left as it was. Otherwise the
// blend rule is computed exactly on those bytes and rounded half up once:
//   B(s, d) in 255ths: NORMAL s; ADD min(255, s + d); MULTIPLY s d / 255;
//   SCREEN s + d - s d / 255.
//   Opaque target: c = round((a B + (255 - a) d) / 255), alpha 255.
//   Otherwise, with the destination alpha ad: o = 255 a + ad (255 - a)
//   (alpha out in 255ths squared), alpha = round(o / 255), and
//   c = round((a (255 - ad) s + a ad B + (255 - a) ad d) / o); o = 0 stores 0.
// An opaque NORMAL source is therefore stored exactly. The bytes are the exact
// rule on the quantised source; on an opaque target they differ from the rule
// on the unquantised source by at most 1 in a channel (on a transparent one
// more where both alphas are a few 255ths, the division by o magnifying them).
//
// Sampling. Texture coordinates are taken at pixel centres in 32.32 fixed
// point: each row starts from its first covered pixel (worked out in doubles)
// and steps by the map's per-pixel rate rounded to 2^-32, so every path reads
// the same texel at every pixel. Nearest takes the floors, bilinear the floors
// and fractions of the coordinates less half a texel.
//
// The inner loops come in sets (RasterKernels.h): the portable scalar one,
// and on x86-64 SSE2, AVX2 and AVX-512, of which the widest the processor has
// is chosen at run time unless VORN_KERNELS names another. Every set gives the
// scalar set's bytes on every input.

#include <cstdint>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/RasterKernels.h"
#include "platform/display/RasterPixel.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::display {

class BitmapData;


// Where pixels go: a row-major ARGB buffer.
struct Surface {
  uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  bool opaque = false;  // alpha of the destination is 1 and stays 0xFF
};

// The pixels a primitive may touch: integer bounds, narrowed by convex quads
// (a scroll rectangle's area in target space), each tested by the coverage rule.
struct Clip {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
  std::vector<std::vector<geom::Point>> quads;

  static Clip of(const Surface& s) { return Clip{0, 0, s.width, s.height, {}}; }
  // Narrows to the pixels whose centres lie inside the quad (4 points in order).
  void intersectQuad(const geom::Point quad[4]);
  // Narrows to an integer pixel rectangle.
  void intersectRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// What the display chain does to every primitive drawn below it. A source
// colour takes the colour transform first, then the alpha, then the blend.
struct Paint {
  geom::ColorTransform color;  // composed colour transforms, innermost first
  double alpha = 1;            // product of the clamped display alphas
  BlendMode blend = BlendMode::NORMAL;
};

struct GradientStop {
  uint32_t rgb = 0;
  double alpha = 1;
  double ratio = 0;  // 0..255
};

// A fill: solid colour, or a gradient given in target space.
struct Fill {
  enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
  uint32_t rgb = 0;
  double alpha = 1;
  std::vector<GradientStop> stops;  // cut to the shortest array and sorted by ratio (stable)
  geom::Matrix gradientToTarget;    // gradient space [-1, 1]^2 to target pixels
  enum class Spread { Pad, Reflect, Repeat } spread = Spread::Pad;
  bool linearRgb = false;  // interpolate in linear light
};

class Rasterizer {
 public:
  // Fills closed contours (target space) by the non-zero winding rule.
  static void fillContours(const Surface& target, const Clip& clip,
                           const std::vector<std::vector<geom::Point>>& contours, const Fill& fill,
                           const Paint& paint);

  // Whether filling with a solid colour under this paint stores one value in
  // every pixel covered, whatever it held (an opaque colour drawn normally).
  static bool fillStores(const Fill& fill, const Paint& paint, bool destOpaque);

  // Draws the texels of `source` within `sourceRect` (doubles; fractional
  // allowed). `tileToTarget` maps tile space (origin at the rectangle's
  // top-left) to target space; the quad drawn is the image of [0, w) x [0, h).
  // Texels are sampled at mapped pixel centres, nearest or bilinear (on
  // premultiplied values, clamped to the rectangle's pixel span), multiplied
  // by the tint (each clamped to [0, 1]), then by the paint.
  static void drawQuad(const Surface& target, const Clip& clip, const BitmapData& source,
                       const geom::Rectangle& sourceRect, const geom::Matrix& tileToTarget, bool smooth,
                       double red, double green, double blue, double alpha, const Paint& paint);

  // The outline of a stroke as contours of one orientation, so that filling
  // them non-zero paints their union once: a rectangle per segment, discs at
  // round caps and joints, square caps extended by half the thickness.
  enum class Caps { None, Round, Square };
  static std::vector<std::vector<geom::Point>> strokeContours(const std::vector<geom::Point>& polyline,
                                                              bool closed, double thickness, Caps caps);

  // Composites one straight source pixel (channels in [0, 1], clamped, then quantised) onto a destination pixel.
  static uint32_t composite(uint32_t dest, bool destOpaque, double r, double g, double b, double a,
                            BlendMode blend);

  // Off makes every primitive take the general per-pixel path, so tests can
  // hold the fast paths to it; on by default and again after Context::stop.
  static void setFastPaths(bool on);
  static bool fastPaths();
  // Picks the inner loops (raster::defaultKernels() at first, and again after
  // Context::stop); false, changing nothing, when the processor lacks them.
  static bool useKernels(raster::KernelSet set);
  static const char* kernelsName();
};

namespace raster {

struct RasterScratch;

// What every path of one painter's quads reads: the rasterizer's state, the
// painter's serial (it tells this painter's kept results from earlier ones'),
// the target and its clip, the bitmap (bw x bh texels), the sampling, and the
// paint's share of every quad's pipeline.
struct QuadContext {
  RasterScratch& sc;
  uint64_t painter;
  const Surface& target;
  const Clip& clip;
  const uint32_t* src;
  int32_t bw, bh;
  bool smooth;
  Pipeline base;
};

}  // namespace raster

// Quads of one bitmap into one target with one paint: the shared set-up is
// paid once, not per quad. Draws as Rasterizer::drawQuad does. What it learns
// of the bitmap's texels is kept while it draws, so they must not change
// between its draws (except by drawing into the bitmap itself, which it allows for).
class QuadPainter {
 public:
  QuadPainter(const Surface& target, const Clip& clip, const BitmapData& source, bool smooth, const Paint& paint);
  void draw(const geom::Rectangle& sourceRect, const geom::Matrix& tileToTarget, double red, double green, double blue,
            double alpha);

 private:
  raster::QuadContext c_;
  bool ok_ = false;
  bool unit_ = false;  // untinted quads at scale 1 may take the block of their texels
};

}  // namespace platform::display
