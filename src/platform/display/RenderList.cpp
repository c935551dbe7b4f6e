#include "platform/display/RenderList.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <typeinfo>
#include <vector>

#include "platform/Context.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/RasterKernels.h"
#include "platform/display/RasterScan.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

namespace platform::display {

namespace {

using geom::Matrix;
using geom::Point;

// A band of the frame whose stage colour is not filled yet: the first object
// that draws there settles how much of it to fill (see settleBackdrop).
struct Backdrop {
  uint32_t* frame = nullptr;  // null when there is none
  int32_t width = 0, y0 = 0, y1 = 0;
  uint32_t colour = 0;
};

// Buffers reused from frame to frame.
struct RenderScratch {
  Backdrop backdrop;
  std::deque<Clip> clips;  // one per depth; a deque keeps outer ones in place
  size_t clipsInUse = 0;   // a draw started mid-render takes the slots above
  std::vector<const Graphics::Command*> commands;
  std::vector<std::vector<Point>> contours;
  std::vector<Point> polyline;
  Fill fill;
};

RenderScratch& scratch() { return Context::state<RenderScratch>(); }

double clamp01(double v) { return v > 1 ? 1 : (v >= 0 ? v : 0); }

Clip& clipAt(size_t depth) {
  auto& clips = scratch().clips;
  while (clips.size() <= depth) clips.emplace_back();
  return clips[depth];
}

// Marks the clip slots up to a depth as taken while it lives.
class ClipSlots {
 public:
  explicit ClipSlots(size_t depth) : saved_(scratch().clipsInUse) {
    if (scratch().clipsInUse < depth + 1) scratch().clipsInUse = depth + 1;
  }
  ~ClipSlots() { scratch().clipsInUse = saved_; }
  ClipSlots(const ClipSlots&) = delete;
  ClipSlots& operator=(const ClipSlots&) = delete;

 private:
  size_t saved_;
};

// Segments needed to keep a curve of this size within the tolerance.
int32_t pieces(double n) {
  if (!(n >= 1)) return 1;
  return n < 100000 ? static_cast<int32_t>(std::ceil(n)) : 100000;
}

// Appends the flattened sub-path, in target space, without its start point
// repeated at the end.
void flatten(const Graphics::SubPath& path, const Matrix& m, std::vector<Point>& out) {
  Point pen = m.transformPoint(path.start);
  out.push_back(pen);
  for (const auto& s : path.segments) {
    Point to = m.transformPoint(s.to);
    if (s.kind == Graphics::Segment::Kind::Curve) {
      Point c = m.transformPoint(s.control);
      // A quadratic strays by |P0 - 2C + P1| / (4 n^2) from n even chords.
      double dx = pen.x - 2 * c.x + to.x, dy = pen.y - 2 * c.y + to.y;
      int32_t n = pieces(std::sqrt(std::sqrt(dx * dx + dy * dy) / (4 * RenderList::TOLERANCE)));
      for (int32_t k = 1; k < n; ++k) {
        double t = static_cast<double>(k) / n, u = 1 - t;
        out.push_back({u * u * pen.x + 2 * u * t * c.x + t * t * to.x, u * u * pen.y + 2 * u * t * c.y + t * t * to.y});
      }
    } else if (s.kind == Graphics::Segment::Kind::Arc) {
      // The ellipse's image has largest radius R (the larger singular value of
      // the linear map); a chord over an angle step d strays R (1 - cos(d / 2)).
      double p = m.a * s.rx, q = m.c * s.ry, r = m.b * s.rx, w = m.d * s.ry;
      double sum = p * p + q * q + r * r + w * w, det = p * w - q * r;
      double R = std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
      double step = R > RenderList::TOLERANCE / 2 ? 2 * std::acos(1 - RenderList::TOLERANCE / R) : M_PI / 2;
      step = std::min(step, M_PI / 2);
      double span = s.endAngle - s.startAngle;
      int32_t n = pieces(std::fabs(span) / step);
      for (int32_t k = 1; k < n; ++k) {
        double a = s.startAngle + span * k / n;
        out.push_back(m.transformPoint({s.centre.x + s.rx * std::cos(a), s.centre.y + s.ry * std::sin(a)}));
      }
    }
    out.push_back(to);
    pen = to;
  }
  if (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y) out.pop_back();
}

double strokeWidth(const Graphics::LineStyle& line, const Matrix& m) {
  double t = std::fabs(line.thickness);
  switch (line.scaleMode) {
    case LineScaleMode::NORMAL:
      t *= std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
      break;
    case LineScaleMode::HORIZONTAL:
      t *= std::sqrt(m.a * m.a + m.b * m.b);
      break;
    case LineScaleMode::VERTICAL:
      t *= std::sqrt(m.c * m.c + m.d * m.d);
      break;
    case LineScaleMode::NONE:
      break;
  }
  return t >= 1 ? t : 1;
}

Rasterizer::Caps capsOf(CapsStyle caps) {
  switch (caps) {
    case CapsStyle::NONE:
      return Rasterizer::Caps::None;
    case CapsStyle::SQUARE:
      return Rasterizer::Caps::Square;
    case CapsStyle::ROUND:
      break;
  }
  return Rasterizer::Caps::Round;
}

void solidFill(const Graphics::FillStyle& style, Fill& f) {
  f.kind = Fill::Kind::Solid;
  f.rgb = style.rgb;
  f.alpha = style.alpha;
}

void drawFill(const RenderPass& pass, const Graphics::Command& c, RenderScratch& s) {
  const Graphics::FillStyle& style = c.fill;
  if (style.gradient && style.stops.empty()) return;
  s.contours.resize(c.paths.size());
  for (size_t i = 0; i < c.paths.size(); ++i) {
    s.contours[i].clear();
    flatten(c.paths[i], pass.matrix, s.contours[i]);
  }
  Fill& f = s.fill;
  if (!style.gradient) {
    solidFill(style, f);
  } else {
    f.kind = style.type == GradientType::RADIAL ? Fill::Kind::Radial : Fill::Kind::Linear;
    f.alpha = 1;
    f.stops = style.stops;
    f.gradientToTarget = Matrix::multiply(pass.matrix, style.matrix);
    f.spread = style.spread == SpreadMethod::REFLECT
                   ? Fill::Spread::Reflect
                   : (style.spread == SpreadMethod::REPEAT ? Fill::Spread::Repeat : Fill::Spread::Pad);
    f.linearRgb = style.interpolation == InterpolationMethod::LINEAR_RGB;
  }
  Rasterizer::fillContours(pass.surface, *pass.clip, s.contours, f, pass.paint);
}

void drawStroke(const RenderPass& pass, const Graphics::Command& c, RenderScratch& s) {
  const Graphics::LineStyle& line = c.line;
  double width = strokeWidth(line, pass.matrix);
  s.contours.clear();
  for (const auto& path : c.paths) {
    s.polyline.clear();
    flatten(path, pass.matrix, s.polyline);
    if (line.pixelHinting)
      for (auto& p : s.polyline) p = {std::floor(p.x) + 0.5, std::floor(p.y) + 0.5};
    // One orientation for every piece, so the union is painted once.
    auto pieces = Rasterizer::strokeContours(s.polyline, path.closed, width, capsOf(line.caps));
    for (auto& piece : pieces) s.contours.push_back(std::move(piece));
  }
  if (s.contours.empty()) return;
  Fill& f = s.fill;
  f.kind = Fill::Kind::Solid;
  f.rgb = line.rgb;
  f.alpha = line.alpha;
  Rasterizer::fillContours(pass.surface, *pass.clip, s.contours, f, pass.paint);
}

// An axis-aligned window narrows the pixel bounds exactly by the coverage rule
// (columns ceil(x0 - 0.5) <= i < ceil(x1 - 0.5)), with no quad to keep and
// test per pixel; a turned one keeps its quad.
void narrow(Clip& clip, const Point quad[4], const Matrix& world) {
  double x0 = std::min(quad[0].x, quad[2].x), x1 = std::max(quad[0].x, quad[2].x);
  double y0 = std::min(quad[0].y, quad[2].y), y1 = std::max(quad[0].y, quad[2].y);
  if (world.b != 0 || world.c != 0 || !std::isfinite(x0 + x1 + y0 + y1)) {
    clip.intersectQuad(quad);
    return;
  }
  auto edge = [](double v) {
    double c = std::ceil(v - 0.5);
    return c < -1e9 ? -1000000000 : (c > 1e9 ? 1000000000 : static_cast<int32_t>(c));
  };
  clip.intersectRect(edge(x0), edge(y0), edge(x1), edge(y1));
}

// The pixels [x0, x1) x [y0, y1) that a Graphics' first command stores one
// colour in, whatever they held: an opaque solid fill of one axis-aligned
// rectangle, within a clip of whole rows (the rows and columns fillContours
// finds for it). Empty when the first command is anything else.
struct PixelRect {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

PixelRect storedRect(const RenderPass& pass, const std::vector<const Graphics::Command*>& commands) {
  const Matrix& m = pass.matrix;
  if (commands.empty() || !pass.clip->quads.empty() || m.b != 0 || m.c != 0) return {};
  const Graphics::Command& c = *commands.front();
  if (c.kind != Graphics::Command::Kind::Fill || c.fill.gradient || c.paths.size() != 1) return {};
  Fill& f = scratch().fill;
  solidFill(c.fill, f);
  if (!Rasterizer::fillStores(f, pass.paint, pass.surface.opaque)) return {};
  // Its corners as flatten gives them, in order, the closing one left out.
  const Graphics::SubPath& path = c.paths.front();
  Point p[5];
  size_t n = 0;
  p[n++] = m.transformPoint(path.start);
  for (const auto& seg : path.segments) {
    if (seg.kind != Graphics::Segment::Kind::Line || n == 5) return {};
    p[n++] = m.transformPoint(seg.to);
  }
  if (n == 5 && p[4].x == p[0].x && p[4].y == p[0].y) n = 4;
  if (n != 4) return {};
  double x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
  double y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
  // The other two corners told apart: p1 = p3 would trace out and back, covering nothing.
  if (!std::isfinite(x0 + x1 + y0 + y1) || (p[1].x == p[3].x && p[1].y == p[3].y)) return {};
  for (size_t k = 0; k < 4; ++k) {
    const Point& a = p[k];
    const Point& b = p[(k + 1) % 4];
    bool vertical = a.x == b.x && a.y != b.y, horizontal = a.y == b.y && a.x != b.x;
    if (!(vertical || horizontal) || (a.x != x0 && a.x != x1) || (a.y != y0 && a.y != y1)) return {};
  }
  PixelRect r;
  raster::centresIn(x0, x1, pass.clip->x0, pass.clip->x1, r.x0, r.x1);
  raster::centresIn(y0, y1, pass.clip->y0, pass.clip->y1, r.y0, r.y1);
  return r;
}

// Fills the pending backdrop but for a rectangle of it (which may be empty).
void fillBackdrop(Backdrop& b, PixelRect skip) {
  if (!b.frame) return;
  const size_t w = static_cast<size_t>(b.width);
  skip.y0 = std::max(skip.y0, b.y0);
  skip.y1 = std::min(skip.y1, b.y1);
  size_t from = static_cast<size_t>(b.y0) * w;
  if (!skip.empty())
    for (int32_t j = skip.y0; j < skip.y1; ++j) {
      size_t row = static_cast<size_t>(j) * w;
      raster::fillPixels(b.frame + from, row + static_cast<size_t>(skip.x0) - from, b.colour);
      from = row + static_cast<size_t>(skip.x1);
    }
  raster::fillPixels(b.frame + from, static_cast<size_t>(b.y1) * w - from, b.colour);
  b.frame = nullptr;
}

// Before an object draws into the frame: an object that draws nothing leaves
// the backdrop pending; one whose first command stores a colour over a
// rectangle has the backdrop filled around it, as the rectangle's own fill
// replaces every pixel under it (a camera's background over the stage's
// colour); anything else has it filled whole.
void settleBackdrop(const RenderPass& pass, DisplayObject& object) {
  RenderScratch& s = scratch();
  if (!s.backdrop.frame || pass.surface.pixels != s.backdrop.frame) return;
  if (typeid(object) == typeid(DisplayObjectContainer)) return;
  const Graphics* graphics = nullptr;
  if (auto* sprite = dynamic_cast<Sprite*>(&object))
    graphics = sprite->get_graphics().get();
  else if (auto* shape = dynamic_cast<Shape*>(&object))
    graphics = shape->get_graphics().get();
  if (!graphics) {
    fillBackdrop(s.backdrop, {});
    return;
  }
  s.commands.clear();
  graphics->commands(s.commands);
  if (s.commands.empty()) return;
  fillBackdrop(s.backdrop, storedRect(pass, s.commands));
}

void renderChildren(const RenderPass& pass, DisplayObject& object);

void renderObject(const RenderPass& parent, DisplayObject& object) {
  if (!object.get_visible()) return;
  RenderPass pass = parent;
  pass.paint.alpha = parent.paint.alpha * clamp01(object.get_alpha());
  if (!(pass.paint.alpha > 0)) return;
  pass.paint.color = object.colorTransform();
  pass.paint.color.concat(parent.paint.color);
  Matrix world = Matrix::multiply(parent.matrix, object.localMatrix());
  pass.matrix = Matrix::multiply(world, object.scrollMatrix());
  pass.depth = parent.depth + 1;
  ClipSlots slots(static_cast<size_t>(pass.depth));
  if (auto sr = object.get_scrollRect()) {
    Clip& clip = clipAt(static_cast<size_t>(pass.depth));
    clip = *parent.clip;
    const Point quad[4] = {world.transformPoint({0, 0}), world.transformPoint({sr->width, 0}),
                           world.transformPoint({sr->width, sr->height}), world.transformPoint({0, sr->height})};
    narrow(clip, quad, world);
    if (clip.empty()) return;
    pass.clip = &clip;
  }
  settleBackdrop(pass, object);
  object.renderContent(pass);
  renderChildren(pass, object);
}

void renderChildren(const RenderPass& pass, DisplayObject& object) {
  auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
  if (!container) return;
  for (int32_t i = 0; i < container->get_numChildren(); ++i) {
    Ref<DisplayObject> child = container->getChildAt(i);
    renderObject(pass, *child);
  }
}

// A pass over a whole bitmap, narrowed by an optional clip rectangle; its clip
// takes the first free slot (the caller reserves it).
bool startPass(const Surface& surface, const BitmapData* target, const std::optional<geom::Rectangle>& clipRect,
               RenderPass& pass) {
  if (!surface.pixels) return false;
  pass.surface = surface;
  pass.target = target;
  pass.depth = static_cast<int>(scratch().clipsInUse);
  Clip& clip = clipAt(static_cast<size_t>(pass.depth));
  clip = Clip::of(pass.surface);
  if (clipRect) {
    double left = std::trunc(clipRect->x), top = std::trunc(clipRect->y);
    double right = left + std::trunc(clipRect->width), bottom = top + std::trunc(clipRect->height);
    auto toInt = [](double v) { return v > 1e9 ? 1000000000 : (v < -1e9 ? -1000000000 : static_cast<int32_t>(v)); };
    if (!std::isfinite(left + top + right + bottom)) return false;
    clip.intersectRect(toInt(left), toInt(top), toInt(right), toInt(bottom));
  }
  pass.clip = &clip;
  return !clip.empty();
}

bool startPass(BitmapData& target, const std::optional<geom::Rectangle>& clipRect, RenderPass& pass) {
  return startPass(Surface{target.data(), target.get_width(), target.get_height(), !target.get_transparent()}, &target,
                   clipRect, pass);
}

}  // namespace

void RenderList::renderStage(const Ref<DisplayObjectContainer>& stage, uint32_t rgb, BitmapData& frame) {
  if (!frame.data()) return;
  renderStage(stage, rgb, Surface{frame.data(), frame.get_width(), frame.get_height(), true}, &frame);
  frame.touch();
}

void RenderList::renderStage(const Ref<DisplayObjectContainer>& stage, uint32_t rgb, uint32_t* pixels, int32_t width,
                             int32_t height) {
  if (!pixels || width < 1 || height < 1) return;
  renderStage(stage, rgb, Surface{pixels, width, height, true}, nullptr);
}

void RenderList::renderStage(const Ref<DisplayObjectContainer>& stage, uint32_t rgb, const Surface& frame,
                             const BitmapData* target) {
  uint32_t* px = frame.pixels;
  uint32_t background = 0xFF000000u | (rgb & 0xFFFFFFu);
  const int32_t w = frame.width, h = frame.height;
  // A frame larger than the cache is drawn in bands of about a mebibyte, each
  // band with every layer before the next: the layers' pixels stay in cache.
  // Every primitive keeps to its clip and samples the same texels whatever the
  // clip, so the picture is the one drawn whole (with the fast paths off it is).
  int32_t rows = h;
  if (Rasterizer::fastPaths() && static_cast<size_t>(w) * h * 4 > (size_t(2) << 20))
    rows = std::max<int32_t>(16, (1 << 20) / (w * 4));
  // With the fast paths on, a band's colour waits for the first object that
  // draws in it, which may cover some of it (see settleBackdrop).
  Backdrop& backdrop = scratch().backdrop;
  struct Drop {
    Backdrop& b;
    ~Drop() { b.frame = nullptr; }
  } drop{backdrop};
  for (int32_t y = 0; y < h; y += rows) {
    int32_t end = std::min(h, y + rows);
    backdrop = Backdrop{px, w, y, end, background};
    if (!Rasterizer::fastPaths()) fillBackdrop(backdrop, {});
    RenderPass pass;
    if (stage && startPass(frame, target, geom::Rectangle{0, double(y), double(w), double(end - y)}, pass)) {
      ClipSlots slots(static_cast<size_t>(pass.depth));
      renderChildren(pass, *stage);
    }
    fillBackdrop(backdrop, {});
  }
}

void RenderList::drawObject(BitmapData& target, DisplayObject& source, const geom::Matrix& matrix,
                            const geom::ColorTransform& colorTransform, BlendMode blend,
                            const std::optional<geom::Rectangle>& clipRect, bool smoothing) {
  RenderPass pass;
  if (!startPass(target, clipRect, pass)) return;
  ClipSlots slots(static_cast<size_t>(pass.depth));
  pass.matrix = matrix;
  pass.paint.color = colorTransform;
  pass.paint.blend = blend;
  pass.forceSmooth = smoothing;
  source.renderContent(pass);
  renderChildren(pass, source);
  target.touch();
}

void RenderList::drawBitmapData(BitmapData& target, const BitmapData& source, const geom::Matrix& matrix,
                                const geom::ColorTransform& colorTransform, BlendMode blend,
                                const std::optional<geom::Rectangle>& clipRect, bool smoothing) {
  RenderPass pass;
  if (!startPass(target, clipRect, pass)) return;
  pass.matrix = matrix;
  pass.paint.color = colorTransform;
  pass.paint.blend = blend;
  drawBitmap(pass, source, smoothing);
  target.touch();
}

void RenderList::drawGraphics(const RenderPass& pass, const Graphics& graphics) {
  RenderScratch& s = scratch();
  s.commands.clear();
  graphics.commands(s.commands);
  for (size_t i = 0; i < s.commands.size(); ++i) {
    const Graphics::Command& c = *s.commands[i];
    switch (c.kind) {
      case Graphics::Command::Kind::Fill:
        drawFill(pass, c, s);
        break;
      case Graphics::Command::Kind::Stroke:
        drawStroke(pass, c, s);
        break;
      case Graphics::Command::Kind::Tiles:
        Tilesheet::render(c.tiles, pass.surface, *pass.clip, pass.matrix, pass.paint, pass.forceSmooth);
        break;
    }
  }
}

void RenderList::drawBitmap(const RenderPass& pass, const BitmapData& bitmap, bool smooth) {
  if (!bitmap.data()) return;
  const geom::Rectangle whole{0, 0, static_cast<double>(bitmap.get_width()), static_cast<double>(bitmap.get_height())};
  if (&bitmap != pass.target) {
    Rasterizer::drawQuad(pass.surface, *pass.clip, bitmap, whole, pass.matrix, smooth || pass.forceSmooth, 1, 1, 1, 1,
                         pass.paint);
    return;
  }
  // Drawn into itself: read from a copy so no pixel is sampled after it was written.
  auto copy = make<BitmapData>(bitmap.get_width(), bitmap.get_height(), bitmap.get_transparent(), 0);
  const uint32_t* from = bitmap.data();
  std::copy(from, from + static_cast<size_t>(bitmap.get_width()) * static_cast<size_t>(bitmap.get_height()),
            copy->data());
  Rasterizer::drawQuad(pass.surface, *pass.clip, *copy, whole, pass.matrix, smooth || pass.forceSmooth, 1, 1, 1, 1,
                       pass.paint);
}

}  // namespace platform::display
