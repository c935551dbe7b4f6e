#include "platform/display/Tilesheet.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/TileCallLog.h"

namespace platform::display {

namespace {

// The layout of one command's records.
struct Layout {
  size_t length = 3;
  bool trans = false, rgb = false, alpha = false;
  BlendMode blend = BlendMode::NORMAL;
  bool blendSet = false;

  explicit Layout(int32_t flags) {
    trans = flags & Tilesheet::TILE_TRANS_2x2;
    rgb = flags & Tilesheet::TILE_RGB;
    alpha = flags & Tilesheet::TILE_ALPHA;
    length = 3 + (trans ? 4 : 0) + (rgb ? 3 : 0) + (alpha ? 1 : 0);
    blendSet = true;
    if (flags & Tilesheet::TILE_BLEND_ADD)
      blend = BlendMode::ADD;
    else if (flags & Tilesheet::TILE_BLEND_MULTIPLY)
      blend = BlendMode::MULTIPLY;
    else if (flags & Tilesheet::TILE_BLEND_SCREEN)
      blend = BlendMode::SCREEN;
    else
      blendSet = false;
  }
};

// One record, read and checked.
struct Record {
  int32_t id;
  double x, y, a = 1, b = 0, c = 0, d = 1, red = 1, green = 1, blue = 1, alpha = 1;
};

// Whether all seven are finite: v - v is 0 for those and NaN for the rest.
inline bool allFinite(double x, double y, double a, double b, double c, double d, double e) {
  return ((x - x) + (y - y)) + ((a - a) + (b - b)) + (((c - c) + (d - d)) + (e - e)) == 0;
}

bool readRecord(const double* v, const Layout& layout, int32_t numTiles, Record& r) {
  // Truncated toward zero, the id is a tile's exactly when it lies in
  // (-1, numTiles); NaN lies nowhere.
  const double id = v[2];
  if (!(id > -1 && id < numTiles)) return false;
  r.id = static_cast<int32_t>(id);
  r.x = v[0];
  r.y = v[1];
  size_t k = 3;
  if (layout.trans) {
    r.a = v[k];
    r.b = v[k + 1];
    r.c = v[k + 2];
    r.d = v[k + 3];
    k += 4;
  }
  if (layout.rgb) {
    r.red = v[k];
    r.green = v[k + 1];
    r.blue = v[k + 2];
    k += 3;
    // Infinite multipliers clamp; NaN has no value to clamp to.
    if (std::isnan(r.red) || std::isnan(r.green) || std::isnan(r.blue)) return false;
  }
  if (layout.alpha) r.alpha = v[k];
  return allFinite(r.x, r.y, r.a, r.b, r.c, r.d, r.alpha);
}

// Tile space (origin at the rectangle's top-left) to the owner's local space:
// the centre lands on (x, y) and the 2x2 turns the tile about it.
geom::Matrix tileToLocal(const Record& r, const geom::Point& centre) {
  return geom::Matrix(r.a, r.b, r.c, r.d, r.x - (r.a * centre.x + r.c * centre.y),
                      r.y - (r.b * centre.x + r.d * centre.y));
}

}  // namespace

void Tilesheet::init(const Ref<BitmapData>& bitmap) { bitmap_ = bitmap; }

int32_t Tilesheet::addTileRect(const geom::Rectangle& rect, std::optional<geom::Point> centre) {
  rects_.push_back(rect);
  centres_.push_back(centre.value_or(geom::Point{}));
  const geom::Point& c = centres_.back();
  const double reach = std::max(std::max(std::abs(c.x), std::abs(rect.width - c.x)),
                                std::max(std::abs(c.y), std::abs(rect.height - c.y)));
  reach_ = reach <= reach_ ? reach_ : (std::isfinite(reach) ? reach : HUGE_VAL);
  return static_cast<int32_t>(rects_.size() - 1);
}

int32_t Tilesheet::get_numTiles() const { return static_cast<int32_t>(rects_.size()); }

geom::Rectangle Tilesheet::getTileRect(int32_t id) const {
  return id >= 0 && id < get_numTiles() ? rects_[id] : geom::Rectangle{};
}

geom::Point Tilesheet::getTileCenter(int32_t id) const {
  return id >= 0 && id < get_numTiles() ? centres_[id] : geom::Point{};
}

void Tilesheet::drawTiles(const Ref<Graphics>& graphics, const std::vector<double>& data, bool smooth, int32_t flags,
                          int32_t count) {
  if (!graphics) return;
  size_t n = count < 0 ? data.size() : std::min(data.size(), static_cast<size_t>(count));
  std::vector<double> records = graphics->takeTileBuffer();
  records.assign(data.begin(), data.begin() + n);
  TileCommand command{self<Tilesheet>(), std::move(records), flags, smooth};
  TileCallLog& log = TileCallLog::get();
  if (log.enabled) log.calls.push_back(TileCall{command.sheet, flags, smooth, static_cast<int32_t>(n), command.data});
  graphics->appendTiles(std::move(command));
}

void Tilesheet::render(const TileCommand& command, const Surface& target, const Clip& clip,
                       const geom::Matrix& localToTarget, const Paint& paint, bool forceSmooth) {
  const Tilesheet* sheet = command.sheet.get();
  if (!sheet || !sheet->bitmap_) return;
  const BitmapData& bitmap = *sheet->bitmap_;
  if (!bitmap.data() || !target.pixels || clip.empty()) return;
  Layout layout(command.flags);
  // A blend flag in the command wins over the chain's blend; without one the chain's applies.
  Paint drawPaint = paint;
  if (layout.blendSet) drawPaint.blend = layout.blend;
  bool smooth = command.smooth || forceSmooth;
  int32_t numTiles = sheet->get_numTiles();
  size_t records = command.data.size() / layout.length;
  QuadPainter painter(target, clip, bitmap, smooth, drawPaint);
  // In a band of the frame most records lie outside it: told by the rows
  // their tile's centre and corners can reach, before their matrix is made.
  // Rounding moves the quad's corners by far less than the slack; anything
  // not finite compares false and is drawn (which then draws nothing).
  const bool band = clip.y1 - clip.y0 < target.height;
  const double above = clip.y0 + 0.5, below = clip.y1 - 0.5, lb = localToTarget.b, ld = localToTarget.d;
  for (size_t k = 0; k < records; ++k) {
    Record r;
    if (!readRecord(command.data.data() + k * layout.length, layout, numTiles, r)) continue;
    if (band) {
      const double yc = lb * r.x + ld * r.y + localToTarget.ty;
      const double reach = (std::abs(lb * r.a + ld * r.b) + std::abs(lb * r.c + ld * r.d)) * sheet->reach_;
      const double slack = 1 + 1e-6 * (std::abs(yc) + reach);
      if (yc + reach + slack < above || yc - reach - slack > below) continue;
    }
    geom::Matrix m = geom::Matrix::multiply(localToTarget, tileToLocal(r, sheet->centres_[r.id]));
    painter.draw(sheet->rects_[r.id], m, r.red, r.green, r.blue, r.alpha);
  }
}

std::optional<geom::Rectangle> Tilesheet::bounds(const TileCommand& command) {
  const Tilesheet* sheet = command.sheet.get();
  if (!sheet || !sheet->bitmap_ || !sheet->bitmap_->data()) return std::nullopt;
  Layout layout(command.flags);
  int32_t numTiles = sheet->get_numTiles();
  size_t records = command.data.size() / layout.length;
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (size_t k = 0; k < records; ++k) {
    Record r;
    if (!readRecord(command.data.data() + k * layout.length, layout, numTiles, r)) continue;
    const geom::Rectangle& rect = sheet->rects_[r.id];
    // Only quads that can cover a pixel count.
    if (!(rect.width > 0 && rect.height > 0) || r.a * r.d - r.b * r.c == 0) continue;
    geom::Matrix m = tileToLocal(r, sheet->centres_[r.id]);
    const geom::Point corners[4] = {{0, 0}, {rect.width, 0}, {rect.width, rect.height}, {0, rect.height}};
    for (const geom::Point& c : corners) {
      geom::Point p = m.transformPoint(c);
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      if (!any) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        any = true;
      }
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  }
  if (!any) return std::nullopt;
  return geom::Rectangle{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform::display
