/*
 * Stores pixels row by row in one vector and edits them in place. Rectangle operations turn
 * floating-point rectangles into integer spans, clip them to the bitmap and leave early when
 * nothing remains, so the inner loops index without further checks. Copies between bitmaps share
 * one clipping step that keeps source, destination and mask positions aligned. Code that changes
 * pixels or size ends with touch(), which moves the change count that renderers compare. Decoding
 * goes through a single routine that replaces size, pixels and transparency together.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/PlatformError.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/BitmapDataChannel.h"
#include "platform/display/PngCodec.h"
#include "platform/display/Rasterizer.h"
#include "platform/utils/ByteArray.h"

namespace platform::display {

namespace {

constexpr uint32_t OPAQUE = 0xFF000000u;

// Truncation toward zero, kept well inside 64-bit range (NaN reads as 0) so
// that sums of two such values cannot overflow.
int64_t truncated(double v) {
  // NaN is the one value unequal to itself; it has to be caught here because clamp would let it
  // through to the integer cast, which is undefined for it.
  if (!(v == v)) return 0;
  constexpr double LIMIT = double(int64_t(1) << 40);
  return static_cast<int64_t>(std::trunc(std::clamp(v, -LIMIT, LIMIT)));
}

// Integer pixel bounds [l, r) x [t, b).
struct Span {
  int64_t l = 0, t = 0, r = 0, b = 0;
  bool empty() const { return l >= r || t >= b; }
};

// Position and size are truncated separately, so the width does not depend on the fraction of x: x
// 1.7 with width 2.6 gives l = 1 and r = 3, although 1.7 + 2.6 is 4.3.
Span spanOf(const geom::Rectangle& rect) {
  Span s;
  s.l = truncated(rect.x);
  s.t = truncated(rect.y);
  s.r = s.l + truncated(rect.width);
  s.b = s.t + truncated(rect.height);
  return s;
}

// A span wholly outside comes back with l >= r or t >= b, so callers must test empty() before
// using it as a pointer range.
Span clipped(Span s, int64_t width, int64_t height) {
  s.l = std::max<int64_t>(s.l, 0);
  s.t = std::max<int64_t>(s.t, 0);
  s.r = std::min<int64_t>(s.r, width);
  s.b = std::min<int64_t>(s.b, height);
  return s;
}

// A source rectangle and where it lands, clipped to both bitmaps.
struct CopyArea {
  int64_t sx = 0, sy = 0;  // top-left in the source
  int64_t dx = 0, dy = 0;  // top-left in the destination
  int64_t w = 0, h = 0;
  int64_t ox = 0, oy = 0;  // offset of (sx, sy) in the unclipped source rectangle
};

// Clips in source coordinates and shifts the other side by the same amount. With a source x of -2
// and a destination x of 1, l becomes 0, dx becomes 3 and ox is 2. With a source x of 0 and a
// destination x of -3, l becomes 3, dx 0 and ox 3.
CopyArea copyArea(const Span& src, const geom::Point& destPoint, int64_t srcW, int64_t srcH, int64_t dstW,
                  int64_t dstH) {
  CopyArea a;
  int64_t l = src.l, t = src.t, r = src.r, b = src.b;
  int64_t dx = truncated(destPoint.x), dy = truncated(destPoint.y);
  // Clip to the source, moving the destination along.
  if (l < 0) {
    dx -= l;
    l = 0;
  }
  if (t < 0) {
    dy -= t;
    t = 0;
  }
  r = std::min(r, srcW);
  b = std::min(b, srcH);
  // Then to the destination.
  if (dx < 0) {
    l -= dx;
    dx = 0;
  }
  if (dy < 0) {
    t -= dy;
    dy = 0;
  }
  // The room left in the destination limits the right and bottom edges; a destination point past
  // the far edge makes it negative, which ends in the empty case below.
  r = std::min(r, l + (dstW - dx));
  b = std::min(b, t + (dstH - dy));
  // Nothing overlaps: the area still has w and h at 0, which is what callers test.
  if (l >= r || t >= b) return a;
  a.sx = l;
  a.sy = t;
  a.dx = dx;
  a.dy = dy;
  a.w = r - l;
  a.h = b - t;
  a.ox = l - src.l;
  a.oy = t - src.t;
  return a;
}

// Rounds halves up and saturates, so 127.5 gives 128 and 310 gives 255. The negated comparison
// also sends NaN to 0, and the upper test comes before the cast, so no out-of-range value is
// converted.
uint32_t toByte(double v) {
  double x = std::floor(v + 0.5);
  if (!(x > 0)) return 0;
  return x >= 255 ? 255 : static_cast<uint32_t>(x);
}

// Accepts exactly one flag: a combination such as RED | GREEN (3) gives -1, and copyChannel then
// does nothing.
int channelShift(uint32_t channel) {
  switch (channel) {
    case BitmapDataChannel::RED:
      return 16;
    case BitmapDataChannel::GREEN:
      return 8;
    case BitmapDataChannel::BLUE:
      return 0;
    case BitmapDataChannel::ALPHA:
      return 24;
    default:
      return -1;
  }
}

}  // namespace

void BitmapData::init(int32_t width, int32_t height, bool transparent, uint32_t fillColor) {
  transparent_ = transparent;
  // One side below 1 empties both, so 5 by 0 becomes 0 by 0 and width and height never disagree
  // with an empty pixel vector.
  if (width < 1 || height < 1) {
    width = 0;
    height = 0;
  } else if (width > PngCodec::MAX_SIDE || height > PngCodec::MAX_SIDE ||
             int64_t(width) * height > PngCodec::MAX_PIXELS) {
    throw PlatformError("BitmapData: size too large");
  }
  width_ = width;
  height_ = height;
  if (!transparent_) fillColor |= OPAQUE;
  pixels_.assign(size_t(width_) * height_, fillColor);
  touch();
}

// Width is settled first and the height then gets what the pixel limit leaves for it, so a large
// width can lower the height below MAX_SIDE. Clamping width to at least 1 also keeps the division
// valid.
void BitmapData::fitLimits(int32_t& width, int32_t& height) {
  width = std::clamp(width, 1, PngCodec::MAX_SIDE);
  height = static_cast<int32_t>(std::clamp<int64_t>(height, 1, std::min<int64_t>(PngCodec::MAX_SIDE, PngCodec::MAX_PIXELS / width)));
}

geom::Rectangle BitmapData::get_rect() const { return geom::Rectangle{0, 0, double(width_), double(height_)}; }

uint32_t BitmapData::getPixel(int32_t x, int32_t y) const { return getPixel32(x, y) & 0x00FFFFFFu; }

uint32_t BitmapData::getPixel32(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // The cast to size_t comes before the multiplication, so the index is not computed in 32-bit
  // signed arithmetic.
  return pixels_[size_t(y) * width_ + x];
}

void BitmapData::setPixel(int32_t x, int32_t y, uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint32_t& p = pixels_[size_t(y) * width_ + x];
  // Keeps the stored alpha and ignores the top byte of rgb; an opaque bitmap therefore stays at
  // 0xFF without a separate check.
  p = (p & OPAQUE) | (rgb & 0x00FFFFFFu);
  touch();
}

void BitmapData::setPixel32(int32_t x, int32_t y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * width_ + x] = transparent_ ? argb : argb | OPAQUE;
  touch();
}

void BitmapData::fillRect(const geom::Rectangle& rect, uint32_t argb) {
  Span s = clipped(spanOf(rect), width_, height_);
  if (s.empty()) return;
  if (!transparent_) argb |= OPAQUE;
  for (int64_t y = s.t; y < s.b; ++y) {
    uint32_t* row = pixels_.data() + y * width_;
    std::fill(row + s.l, row + s.r, argb);
  }
  touch();
}

void BitmapData::copyPixels(const Ref<BitmapData>& source, const geom::Rectangle& sourceRect,
                            const geom::Point& destPoint, const Ref<BitmapData>& alphaBitmap,
                            std::optional<geom::Point> alphaPoint, bool mergeAlpha) {
  if (!source) return;
  const CopyArea a = copyArea(spanOf(sourceRect), destPoint, source->width_, source->height_, width_, height_);
  if (a.w <= 0 || a.h <= 0) return;

  // Source rows, through a temporary when they are this bitmap's own pixels.
  std::vector<uint32_t> own;
  const uint32_t* src = source->pixels_.data();
  int64_t srcStride = source->width_;
  // Source and destination areas may overlap: moving rows down by one would otherwise read rows
  // this loop has just overwritten. The copy is packed, so its stride is the area's width.
  if (source.get() == this) {
    own.resize(size_t(a.w * a.h));
    for (int64_t y = 0; y < a.h; ++y)
      std::copy_n(src + (a.sy + y) * srcStride + a.sx, a.w, own.data() + y * a.w);
    src = own.data();
    srcStride = a.w;
  } else {
    src += a.sy * srcStride + a.sx;
  }

  // Mask alphas (0..255) for the area, read before anything is written.
  std::vector<uint32_t> mask;
  if (alphaBitmap) {
    mask.resize(size_t(a.w * a.h));
    // Adding the clipped offset keeps the mask aligned with the unclipped source rectangle: if two
    // source columns were cut off on the left, the first copied pixel reads mask column 2 when
    // alphaPoint is absent.
    int64_t ax = truncated(alphaPoint ? alphaPoint->x : 0) + a.ox;
    int64_t ay = truncated(alphaPoint ? alphaPoint->y : 0) + a.oy;
    for (int64_t y = 0; y < a.h; ++y)
      for (int64_t x = 0; x < a.w; ++x) {
        int64_t mx = ax + x, my = ay + y;
        bool inside = mx >= 0 && my >= 0 && mx < alphaBitmap->width_ && my < alphaBitmap->height_;
        // Pixels beyond the mask's edges count as fully transparent.
        mask[y * a.w + x] = inside ? alphaBitmap->pixels_[my * alphaBitmap->width_ + mx] >> 24 : 0;
      }
  }

  for (int64_t y = 0; y < a.h; ++y) {
    const uint32_t* in = src + y * srcStride;
    uint32_t* out = pixels_.data() + (a.dy + y) * width_ + a.dx;
    for (int64_t x = 0; x < a.w; ++x) {
      uint32_t p = in[x];
      // The area is not empty here, so an empty mask means that no alphaBitmap was given.
      if (!mask.empty()) {
        // Source and mask alpha multiply: 128 and 128 give about 0.252, stored as 64. Merging uses
        // the unrounded product.
        double alpha = (p >> 24) / 255.0 * (mask[y * a.w + x] / 255.0);
        p = (p & 0x00FFFFFFu) | toByte(alpha * 255) << 24;
        if (mergeAlpha) {
          out[x] = Rasterizer::composite(out[x], !transparent_, ((p >> 16) & 0xFF) / 255.0,
                                         ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0, alpha, BlendMode::NORMAL);
          continue;
        }
      } else if (mergeAlpha) {
        out[x] = Rasterizer::composite(out[x], !transparent_, ((p >> 16) & 0xFF) / 255.0,
                                       ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0, (p >> 24) / 255.0,
                                       BlendMode::NORMAL);
        continue;
      }
      out[x] = transparent_ ? p : p | OPAQUE;
    }
  }
  touch();
}

void BitmapData::colorTransform(const geom::Rectangle& rect, const geom::ColorTransform& ct) {
  Span s = clipped(spanOf(rect), width_, height_);
  if (s.empty()) return;
  const double mul[4] = {ct.alphaMultiplier, ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier};
  const double off[4] = {ct.alphaOffset, ct.redOffset, ct.greenOffset, ct.blueOffset};
  for (int64_t y = s.t; y < s.b; ++y) {
    uint32_t* row = pixels_.data() + y * width_;
    for (int64_t x = s.l; x < s.r; ++x) {
      uint32_t p = row[x], out = 0;
      for (int i = 0; i < 4; ++i) {
        // Index 0 to 3 runs alpha, red, green, blue, matching the order of mul and off, with
        // shifts 24, 16, 8 and 0. Red 200 with multiplier 1.5 and offset 10 gives 310, stored as
        // 255.
        int shift = 24 - 8 * i;
        out |= toByte(double((p >> shift) & 0xFF) * mul[i] + off[i]) << shift;
      }
      row[x] = transparent_ ? out : out | OPAQUE;
    }
  }
  touch();
}

void BitmapData::copyChannel(const Ref<BitmapData>& source, const geom::Rectangle& sourceRect,
                             const geom::Point& destPoint, uint32_t sourceChannel, uint32_t destChannel) {
  if (!source) return;
  int from = channelShift(sourceChannel), to = channelShift(destChannel);
  if (from < 0 || to < 0) return;
  // Alpha of an opaque bitmap must stay 0xFF, so a copy into it is dropped.
  if (to == 24 && !transparent_) return;
  const CopyArea a = copyArea(spanOf(sourceRect), destPoint, source->width_, source->height_, width_, height_);
  if (a.w <= 0 || a.h <= 0) return;
  // All values are read before any is written, so a bitmap can be its own source even where the
  // areas overlap.
  std::vector<uint8_t> values(size_t(a.w * a.h));
  for (int64_t y = 0; y < a.h; ++y)
    for (int64_t x = 0; x < a.w; ++x)
      values[y * a.w + x] = uint8_t(source->pixels_[(a.sy + y) * source->width_ + a.sx + x] >> from);
  for (int64_t y = 0; y < a.h; ++y) {
    uint32_t* out = pixels_.data() + (a.dy + y) * width_ + a.dx;
    for (int64_t x = 0; x < a.w; ++x)
      out[x] = (out[x] & ~(0xFFu << to)) | uint32_t(values[y * a.w + x]) << to;
  }
  touch();
}

Ref<utils::ByteArray> BitmapData::getPixels(const geom::Rectangle& rect) const {
  auto bytes = make<utils::ByteArray>();
  Span s = clipped(spanOf(rect), width_, height_);
  if (s.empty()) return bytes;
  bytes->data.reserve(size_t((s.r - s.l) * (s.b - s.t) * 4));
  for (int64_t y = s.t; y < s.b; ++y)
    for (int64_t x = s.l; x < s.r; ++x) {
      uint32_t p = pixels_[y * width_ + x];
      // Shifting fixes the byte order as A, R, G, B whatever the machine's own order. An empty
      // area returns an empty array, not null.
      const uint8_t argb[4] = {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
      bytes->data.insert(bytes->data.end(), argb, argb + 4);
    }
  return bytes;
}

void BitmapData::floodFill(int32_t x, int32_t y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (!transparent_) argb |= OPAQUE;
  const uint32_t target = pixels_[size_t(y) * width_ + x];
  // Without this exit filled pixels would still match the target, and neighbouring rows would seed
  // each other forever. The opaque alpha is applied first so that the comparison sees the value
  // really stored.
  if (target == argb) return;
  // Scanline fill with an explicit stack of seeds: a region as large as the
  // bitmap needs no deep call chain.
  std::vector<std::pair<int32_t, int32_t>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    uint32_t* row = pixels_.data() + size_t(sy) * width_;
    // A seed may have been filled through another row since it was pushed.
    if (row[sx] != target) continue;
    int32_t l = sx, r = sx;
    while (l > 0 && row[l - 1] == target) --l;
    while (r + 1 < width_ && row[r + 1] == target) ++r;
    std::fill(row + l, row + r + 1, argb);
    // Only the rows directly above and below are searched, so regions touching at a corner do not
    // join. For a span 2 to 6 with matches at 1 to 3 and 5, the seeds are 2 and 5; the first
    // widens left to 1 when popped.
    for (int32_t ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      const uint32_t* next = pixels_.data() + size_t(ny) * width_;
      // One seed per run of matching pixels above or below the filled span.
      for (int32_t i = l; i <= r; ++i)
        if (next[i] == target && (i == l || next[i - 1] != target)) seeds.emplace_back(i, ny);
    }
  }
  touch();
}

Ref<BitmapData> BitmapData::clone() const {
  // Starts at 0 by 0 so that no buffer is filled just to be replaced. The copy owns its pixels and
  // keeps its own change count.
  auto copy = make<BitmapData>(0, 0, transparent_);
  copy->width_ = width_;
  copy->height_ = height_;
  copy->pixels_ = pixels_;
  copy->touch();
  return copy;
}

void BitmapData::dispose() {
  width_ = 0;
  height_ = 0;
  // Swapping with a temporary releases the memory, whereas clear() would keep the capacity.
  std::vector<uint32_t>().swap(pixels_);
  touch();
}

void BitmapData::replaceWithEncoded(const Ref<utils::ByteArray>& bytes) {
  if (!bytes) throw PlatformError("BitmapData: cannot decode image");
  replaceWithDecoded(bytes->data.data(), bytes->data.size());
}

void BitmapData::replaceWithResource(const std::string& name) {
  std::span<const std::byte> bytes = assets::EmbeddedResources::get(name);
  replaceWithDecoded(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void BitmapData::replaceWithDecoded(const uint8_t* bytes, size_t size) {
  PngCodec::Image image;
  // Decodes into a local image first, so a failure throws with this bitmap's size and pixels
  // unchanged.
  if (!PngCodec::decode(bytes, size, image)) throw PlatformError("BitmapData: cannot decode image");
  width_ = image.width;
  height_ = image.height;
  pixels_ = std::move(image.pixels);
  transparent_ = true;
  touch();
}

Ref<BitmapData> BitmapData::fromBytes(const Ref<utils::ByteArray>& bytes) {
  auto bitmap = make<BitmapData>(0, 0);
  bitmap->replaceWithEncoded(bytes);
  return bitmap;
}

Ref<BitmapData> BitmapData::load(const std::string& path) {
  // A file that cannot be read raises the reader's own reason.
  return fromBytes(utils::ByteArray::readFile(path));
}

std::vector<uint8_t> BitmapData::encodePng() const { return PngCodec::encode(data(), width_, height_); }

}  // namespace platform::display
