/*
 * Records drawing calls as a list of fill, stroke and tile commands that can be read back in
 * painting order, and computes their bounds. Path calls feed an open fill and a current stroke at
 * the same time, both following one pen position. endFill and flushStroke turn these into finished
 * commands; strokes made during a fill wait in fillStrokes_ so that they land above it. Emptied
 * vectors go to spare lists for later shapes, and each change to the drawing raises changeCount_.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

namespace {

// NaN fails both comparisons and becomes 0.
double clamp01(double v) { return v > 1 ? 1 : (v >= 0 ? v : 0); }

// Starts inside out, so the first point sets all four sides; any tells an empty box from a real
// one.
struct Box {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  bool any = false;
  void add(const geom::Point& p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    any = true;
  }
};

// The point of a quadratic segment at t where one coordinate turns, if inside.
void addCurveExtremes(Box& box, const geom::Point& p0, const geom::Point& c, const geom::Point& p1) {
  // The derivative of a quadratic is zero at t = (p0 - c) / (p0 - 2c + p1), taken for x and y
  // separately. With y values 0, 10, 0 that is -10 / -20 = 0.5 and the curve reaches y 5, so the
  // control point itself must not be added. A zero divisor means no turning point.
  const double d[2] = {p0.x - 2 * c.x + p1.x, p0.y - 2 * c.y + p1.y};
  const double n[2] = {p0.x - c.x, p0.y - c.y};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) continue;
    double t = n[k] / d[k];
    if (!(t > 0 && t < 1)) continue;
    double u = 1 - t;
    box.add({u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y});
  }
}

// The ellipse's axis points passed by an arc (its ends are added by the caller).
void addArcExtremes(Box& box, const Graphics::Segment& s) {
  double lo = std::min(s.startAngle, s.endAngle), hi = std::max(s.startAngle, s.endAngle);
  // k counts quarter turns from the first at or after lo. An arc from -90 to 0 degrees visits k =
  // -1 and 0, the top and right points of the ellipse.
  for (double k = std::ceil(lo / (M_PI / 2)); k * (M_PI / 2) <= hi; k += 1) {
    // The inner fmod keeps the sign, so 4 is added and the remainder taken again: -1 becomes 3, a
    // valid table index.
    int q = static_cast<int>(std::fmod(std::fmod(k, 4) + 4, 4));
    const double cs[4] = {1, 0, -1, 0}, sn[4] = {0, 1, 0, -1};
    box.add({s.centre.x + s.rx * cs[q], s.centre.y + s.ry * sn[q]});
  }
}

void addPaths(Box& box, const std::vector<Graphics::SubPath>& paths) {
  for (const auto& path : paths) {
    // A start without segments draws nothing and must not widen the box.
    if (path.segments.empty()) continue;
    box.add(path.start);
    geom::Point pen = path.start;
    for (const auto& s : path.segments) {
      box.add(s.to);
      if (s.kind == Graphics::Segment::Kind::Curve) addCurveExtremes(box, pen, s.control, s.to);
      if (s.kind == Graphics::Segment::Kind::Arc) addArcExtremes(box, s);
      // Segments store only where they end, so the next curve's start has to be carried along.
      pen = s.to;
    }
  }
}

Graphics::Segment line(double x, double y) {
  Graphics::Segment s;
  s.to = {x, y};
  return s;
}

Graphics::Segment arc(double cx, double cy, double rx, double ry, double a0, double a1) {
  Graphics::Segment s;
  s.kind = Graphics::Segment::Kind::Arc;
  s.centre = {cx, cy};
  s.rx = rx, s.ry = ry, s.startAngle = a0, s.endAngle = a1;
  // Exact ends at quarter turns, so closed shapes meet without a gap.
  double q = a1 / (M_PI / 2);
  // The end of a full ellipse, 2 * M_PI, gives q 4 and k 0, which is exactly the point (cx + rx,
  // cy) where drawEllipse starts.
  if (q == std::floor(q)) {
    int k = static_cast<int>(std::fmod(std::fmod(q, 4) + 4, 4));
    const double cs[4] = {1, 0, -1, 0}, sn[4] = {0, 1, 0, -1};
    s.to = {cx + rx * cs[k], cy + ry * sn[k]};
  } else {
    s.to = {cx + rx * std::cos(a1), cy + ry * std::sin(a1)};
  }
  return s;
}

}  // namespace

// Saves the command's vectors, emptied but with their room, for later shapes. The command's other
// fields keep their values, so callers replace or drop it afterwards. Vectors without room are
// passed over, as there is nothing to reuse.
void Graphics::recycle(Command& command) {
  for (auto& path : command.paths) {
    if (path.segments.capacity() == 0) continue;
    path.segments.clear();
    spareSegments_.push_back(std::move(path.segments));
  }
  if (command.paths.capacity() > 0) {
    command.paths.clear();
    sparePaths_.push_back(std::move(command.paths));
  }
  if (command.tiles.data.capacity() > 0) {
    command.tiles.data.clear();
    spareTileData_.push_back(std::move(command.tiles.data));
  }
}

namespace {

// Hands out the vector stored last, empty but with its old room, or a new one when there are no
// spares.
template <typename T>
std::vector<T> takeSpare(std::vector<std::vector<T>>& spares) {
  if (spares.empty()) return {};
  std::vector<T> v = std::move(spares.back());
  spares.pop_back();
  return v;
}

}  // namespace

std::vector<double> Graphics::takeTileBuffer() { return takeSpare(spareTileData_); }
std::vector<Graphics::Segment> Graphics::takeSegments() { return takeSpare(spareSegments_); }
std::vector<Graphics::SubPath> Graphics::takePaths() { return takeSpare(sparePaths_); }

void Graphics::clear() {
  // Every command is recycled before it is dropped or overwritten; otherwise its vectors would be
  // freed instead of reused.
  for (auto& command : commands_) recycle(command);
  commands_.clear();
  fillOpen_ = false;
  recycle(fill_);
  fill_ = Command();
  for (auto& command : fillStrokes_) recycle(command);
  fillStrokes_.clear();
  line_.reset();
  recycle(stroke_);
  stroke_ = Command();
  pen_ = {};
  // Raised, not reset, so that a count remembered from before the clear does not match.
  ++changeCount_;
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
  FillStyle style;
  style.rgb = rgb & 0xFFFFFF;
  style.alpha = clamp01(alpha);
  startFill(std::move(style));
}

void Graphics::beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 const std::optional<geom::Matrix>& matrix, SpreadMethod spreadMethod,
                                 InterpolationMethod interpolationMethod, double /*focalPointRatio: not drawn*/) {
  FillStyle style;
  style.gradient = true;
  style.type = type;
  // Arrays of unequal length are cut to the shortest: three colours with two alphas give two
  // stops.
  size_t n = std::min(colors.size(), std::min(alphas.size(), ratios.size()));
  for (size_t i = 0; i < n; ++i) style.stops.push_back({colors[i] & 0xFFFFFF, clamp01(alphas[i]), ratios[i]});
  // Stable, so stops with the same ratio stay in the order given.
  std::stable_sort(style.stops.begin(), style.stops.end(),
                   [](const GradientStop& p, const GradientStop& q) { return p.ratio < q.ratio; });
  style.matrix = matrix ? *matrix : geom::Matrix();
  style.spread = spreadMethod;
  style.interpolation = interpolationMethod;
  startFill(std::move(style));
}

void Graphics::startFill(FillStyle style) {
  // endFill does nothing without an open fill, so the stroke is flushed separately; either way,
  // earlier lines become commands below the new fill. The pen stays where it was.
  endFill();
  flushStroke();
  fillOpen_ = true;
  recycle(fill_);
  fill_ = Command();
  fill_.kind = Command::Kind::Fill;
  fill_.paths = takePaths();
  fill_.fill = std::move(style);
  ++changeCount_;
}

void Graphics::endFill() {
  if (!fillOpen_) return;
  // The pen's sub-path closes back to its start, stroked like any segment.
  if (!fill_.paths.empty()) {
    // An outline left open gets its last side here: after (0, 0), (10, 0) and (10, 10) the stroke
    // receives a line back to (0, 0). A path that already ends on its start gets none, nor does
    // one drawn without a line style.
    const SubPath& last = fill_.paths.back();
    if (!last.closed && !last.segments.empty() &&
        (last.segments.back().to.x != last.start.x || last.segments.back().to.y != last.start.y) && line_ &&
        !stroke_.paths.empty())
      stroke_.paths.back().segments.push_back(line(last.start.x, last.start.y));
  }
  // Must run while fillOpen_ is still true, so that the stroke joins fillStrokes_ and is pushed
  // after the fill. Flushed later, it would go straight to commands_.
  flushStroke();
  for (auto& p : fill_.paths) p.closed = true;
  if (!fill_.paths.empty()) commands_.push_back(std::move(fill_));
  for (size_t i = 0; i < fillStrokes_.size(); ++i) commands_.push_back(std::move(fillStrokes_[i]));
  fillStrokes_.clear();
  fill_ = Command();
  fillOpen_ = false;
  ++changeCount_;
}

void Graphics::lineStyle(std::optional<double> thickness, uint32_t rgb, double alpha, bool pixelHinting,
                         std::optional<LineScaleMode> scaleMode, std::optional<CapsStyle> caps,
                         std::optional<JointStyle> joints, double miterLimit) {
  // Lines drawn so far are closed off under the old style before it changes. Later segments begin
  // a new sub-path at the pen.
  flushStroke();
  ++changeCount_;
  // No thickness, or one that is infinite or NaN, turns lines off; a thickness of 0 is still a
  // style.
  if (!thickness || !std::isfinite(*thickness)) {
    line_.reset();
    return;
  }
  LineStyle style;
  style.thickness = *thickness;
  style.rgb = rgb & 0xFFFFFF;
  style.alpha = clamp01(alpha);
  style.pixelHinting = pixelHinting;
  style.scaleMode = scaleMode.value_or(LineScaleMode::NORMAL);
  style.caps = caps.value_or(CapsStyle::ROUND);
  style.joints = joints.value_or(JointStyle::ROUND);
  style.miterLimit = miterLimit;
  line_ = style;
  stroke_.kind = Command::Kind::Stroke;
  stroke_.line = style;
}

// Moves the pending sub-paths that have segments into a finished command and drops the rest.
// stroke_ keeps its line style, so drawing can go on with the same look.
void Graphics::flushStroke() {
  std::vector<SubPath> kept;
  for (auto& p : stroke_.paths)
    if (!p.segments.empty()) kept.push_back(std::move(p));
  stroke_.paths.clear();
  if (kept.empty()) return;
  Command c;
  c.kind = Command::Kind::Stroke;
  c.line = stroke_.line;
  c.paths = std::move(kept);
  (fillOpen_ ? fillStrokes_ : commands_).push_back(std::move(c));
}

void Graphics::dedaTo(double x, double y) {
  pen_ = {x, y};
  if (fillOpen_) {
    // Moving twice in a row shifts the start of the unused sub-path instead of leaving an empty
    // one behind.
    if (!fill_.paths.empty() && fill_.paths.back().segments.empty())
      fill_.paths.back().start = pen_;
    else
      fill_.paths.push_back(SubPath{pen_, {}, false});
  }
  if (line_) {
    if (!stroke_.paths.empty() && stroke_.paths.back().segments.empty())
      stroke_.paths.back().start = pen_;
    else
      stroke_.paths.push_back(SubPath{pen_, {}, false});
  }
  ++changeCount_;
}

void Graphics::penSegment(const Segment& s) {
  if (fillOpen_) {
    // A closed shape cannot be extended, so a new sub-path starts at the pen: after drawRect(10,
    // 10, 5, 5), lineTo(30, 10) draws from (10, 10).
    if (fill_.paths.empty() || fill_.paths.back().closed) fill_.paths.push_back(SubPath{pen_, {}, false});
    fill_.paths.back().segments.push_back(s);
  }
  if (line_) {
    if (stroke_.paths.empty() || stroke_.paths.back().closed) stroke_.paths.push_back(SubPath{pen_, {}, false});
    stroke_.paths.back().segments.push_back(s);
  }
  // Updated last, since the sub-paths opened above start from the old position.
  pen_ = s.to;
  ++changeCount_;
}

void Graphics::lineTo(double x, double y) { penSegment(line(x, y)); }

void Graphics::curveTo(double cx, double cy, double x, double y) {
  Segment s;
  s.kind = Segment::Kind::Curve;
  s.control = {cx, cy};
  s.to = {x, y};
  penSegment(s);
}

// Adds a finished shape to the open fill, the stroke or both, and leaves the pen at the shape's
// start. Fill and stroke each own their segments, so a copy is made only when both are active;
// with neither, only the pen moves.
void Graphics::addClosed(SubPath path) {
  path.closed = true;
  pen_ = path.start;
  if (fillOpen_ && line_) {
    SubPath copy{path.start, takeSegments(), true};
    copy.segments.assign(path.segments.begin(), path.segments.end());
    fill_.paths.push_back(std::move(copy));
    stroke_.paths.push_back(std::move(path));
  } else if (fillOpen_) {
    fill_.paths.push_back(std::move(path));
  } else if (line_) {
    stroke_.paths.push_back(std::move(path));
  }
  ++changeCount_;
}

void Graphics::drawRect(double x, double y, double width, double height) {
  // A negative size is turned round with x moved first, while width still has its sign: x 10 and
  // width -4 become x 6 and width 4.
  if (width < 0) x += width, width = -width;
  if (height < 0) y += height, height = -height;
  SubPath p{{x, y}, takeSegments(), true};
  p.segments.push_back(line(x + width, y));
  p.segments.push_back(line(x + width, y + height));
  p.segments.push_back(line(x, y + height));
  p.segments.push_back(line(x, y));
  addClosed(std::move(p));
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             std::optional<double> ellipseHeight) {
  if (width < 0) x += width, width = -width;
  if (height < 0) y += height, height = -height;
  // The ellipse sizes are diameters, and each radius is capped at half its side so that corners
  // never overlap. A 100 by 20 box with ellipseWidth 30 and no height gets rx 15 and ry 10.
  double rx = std::min(ellipseWidth / 2, width / 2);
  double ry = std::min(ellipseHeight.value_or(ellipseWidth) / 2, height / 2);
  if (!(rx > 0 && ry > 0)) {
    drawRect(x, y, width, height);
    return;
  }
  const double q = M_PI / 2;
  double r = x + width, b = y + height;
  SubPath p{{x + rx, y}, {}, true};
  // Runs clockwise on screen from the end of the top left corner; each arc begins where the line
  // before it stops, and the last one returns to the start.
  p.segments = {line(r - rx, y), arc(r - rx, y + ry, rx, ry, -q, 0),
                line(r, b - ry), arc(r - rx, b - ry, rx, ry, 0, q),
                line(x + rx, b), arc(x + rx, b - ry, rx, ry, q, 2 * q),
                line(x, y + ry), arc(x + rx, y + ry, rx, ry, 2 * q, 3 * q)};
  addClosed(std::move(p));
}

void Graphics::drawCircle(double x, double y, double radius) {
  drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
  // Absolute radii with a signed centre give the same area for negative sizes: x 10 and width -4
  // give rx 2 and cx 8, spanning 6 to 10.
  double rx = std::fabs(width) / 2, ry = std::fabs(height) / 2;
  double cx = x + width / 2, cy = y + height / 2;
  SubPath p{{cx + rx, cy}, {}, true};
  p.segments = {arc(cx, cy, rx, ry, 0, 2 * M_PI)};
  addClosed(std::move(p));
}

void Graphics::appendTiles(TileCommand command) {
  // Ends any open fill, so the tiles lie above it and later shapes are not filled until another
  // fill begins.
  endFill();
  flushStroke();
  Command c;
  c.kind = Command::Kind::Tiles;
  c.tiles = std::move(command);
  commands_.push_back(std::move(c));
  ++changeCount_;
}

// Appends to out without clearing it. The pointers lead into this object's own storage and hold
// only until the drawing next changes. Unfinished work is listed in the order endFill would give
// it: the fill, its strokes, then the current stroke.
void Graphics::commands(std::vector<const Command*>& out) const {
  for (size_t i = 0; i < commands_.size(); ++i) out.push_back(&commands_[i]);
  if (fillOpen_) {
    if (!fill_.paths.empty()) out.push_back(&fill_);
    for (size_t i = 0; i < fillStrokes_.size(); ++i) out.push_back(&fillStrokes_[i]);
  }
  if (!stroke_.paths.empty()) out.push_back(&stroke_);
}

std::optional<geom::Rectangle> Graphics::bounds() const {
  std::vector<const Command*> list;
  commands(list);
  std::optional<geom::Rectangle> all;
  for (const Command* c : list) {
    std::optional<geom::Rectangle> b;
    if (c->kind == Command::Kind::Tiles) {
      b = Tilesheet::bounds(c->tiles);
      if (!b) continue;
    } else {
      Box box;
      addPaths(box, c->paths);
      if (!box.any) continue;
      // A stroke reaches half its thickness to each side of the path: a line from (0, 0) to (10,
      // 0) of thickness 4 gives a box at (-2, -2), 14 wide and 4 high.
      double grow = c->kind == Command::Kind::Stroke ? std::fabs(c->line.thickness) / 2 : 0;
      b = geom::Rectangle{box.x0 - grow, box.y0 - grow, box.x1 - box.x0 + 2 * grow, box.y1 - box.y0 + 2 * grow};
    }
    if (!all) {
      all = b;
    } else {
      double x0 = std::min(all->x, b->x), y0 = std::min(all->y, b->y);
      double x1 = std::max(all->right(), b->right()), y1 = std::max(all->bottom(), b->bottom());
      all = geom::Rectangle{x0, y0, x1 - x0, y1 - y0};
    }
  }
  return all;
}

}  // namespace platform::display
