// The progress bar's images, fill frames and drawing.

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Number.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/system/layer/Region.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/ui/VxBar.h"
#include "vorn/util/VxGradient.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::ui {

using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::Ref;
using util::VxGradient;

namespace {

// The sprite's angle is in degrees, while std::sin and std::cos take radians.
constexpr double kDegToRad = M_PI / 180;

// alpha "." rgb, in decimal.
std::string colorKey(uint32_t c) { return std::to_string(c >> 24) + "." + std::to_string(c & 0xFFFFFF); }

// The colour enters the key only when a border is shown, so bars that differ just in an unused
// border colour share an image. A shown border of 0xFFFFFFFF gives "showBorder: trueborder:
// 255.16777215".
std::string borderKey(bool showBorder, uint32_t border) {
  return std::string("showBorder: ") + (showBorder ? "true" : "false") +
         (showBorder ? "border: " + colorKey(border) : std::string());
}

// A new bitmap of the bar's size: one colour, or the border colour round it.
Ref<BitmapData> plainImage(int32_t width, int32_t height, uint32_t color, bool showBorder, uint32_t border) {
  // With a border the whole bitmap starts in the border colour, and the inner fill leaves a frame
  // one pixel wide: a 100 by 10 bar gets an inner area of 98 by 8.
  auto bitmap = runtime::make<BitmapData>(width, height, true, showBorder ? border : color);
  if (showBorder) bitmap->fillRect(Rectangle{1, 1, width - 2.0, height - 2.0}, color);
  return bitmap;
}

// Entries of the bar keep a bitmap of their own, so that removing one never
// disposes a bitmap that another entry still hands out.
void addUnder(const std::string& key, const Ref<BitmapData>& bitmap) {
  VxG::bitmap->addWithSpaces(Dynamic(bitmap), 0, 0, 1, 1, false, key);
}

// The part of an image bar's key that names the image: its class, its asset
// id, or for a bitmap the cache key of the entry holding it.
std::string imageKey(const Dynamic& image, const Ref<util::loaders::CachedGraphics>& entry) {
  // The class is tried first, then the string; the entry's key serves only when the image is
  // neither.
  if (const runtime::ClassInfo* cls = image.asClass()) return cls->name();
  if (image.kind() == Dynamic::Kind::String) return image.asString();
  return entry ? entry->key : std::string();
}

}  // namespace

// Whatever affects the pixels must be in the key, or bars of different looks would share an image.
// A 100 by 10 bar with an empty colour of 0xFF005100 and no border uses "empty:
// 100x10:255.20736showBorder: false". An image is painted only when the cache has no entry for its
// key.
void VxBar::createFilledBar(uint32_t empty, uint32_t fill, bool showBorder, uint32_t border) {
  const std::string size = std::to_string(_barWidth) + "x" + std::to_string(_barHeight) + ":";
  const std::string emptyKey = "empty: " + size + colorKey(empty) + borderKey(showBorder, border);
  const std::string fillKey = "filled: " + size + colorKey(fill) + borderKey(showBorder, border);
  if (!VxG::bitmap->checkCache(emptyKey)) addUnder(emptyKey, plainImage(_barWidth, _barHeight, empty, showBorder, border));
  if (!VxG::bitmap->checkCache(fillKey)) addUnder(fillKey, plainImage(_barWidth, _barHeight, fill, showBorder, border));
  finishBar(emptyKey, fillKey);
}

void VxBar::createGradientBar(const Colors& empty, const Colors& fill, int32_t chunkSize, int32_t rotation,
                              bool showBorder, uint32_t border) {
  // The key does not say which of the two images it is for, so the same gradient used as empty and
  // as fill is one entry.
  const auto key = [&](const Colors& colors) {
    return util::detail::gradientCacheKey(_barWidth, _barHeight, colors, chunkSize, rotation) +
           borderKey(showBorder, border);
  };
  const auto build = [&](const Colors& colors) {
    // Cloned because an entry needs a bitmap of its own, as addUnder explains.
    if (!showBorder)
      return VxGradient::createGradientBitmapData(_barWidth, _barHeight, colors, chunkSize, rotation, true)->clone();
    // Starts full of the border colour; the gradient is then laid from 1, 1 at two pixels less
    // each way, which leaves the one-pixel frame.
    auto bitmap = runtime::make<BitmapData>(_barWidth, _barHeight, true, border);
    VxGradient::overlayGradientOnBitmapData(bitmap, _barWidth - 2, _barHeight - 2, colors, 1, 1, chunkSize, rotation,
                                            true);
    return bitmap;
  };
  const std::string emptyKey = key(empty);
  const std::string fillKey = key(fill);
  if (!VxG::bitmap->checkCache(emptyKey)) addUnder(emptyKey, build(empty));
  if (!VxG::bitmap->checkCache(fillKey)) addUnder(fillKey, build(fill));
  finishBar(emptyKey, fillKey);
}

void VxBar::createImageBar(const Dynamic& empty, const Dynamic& fill, uint32_t emptyBackground,
                           uint32_t fillBackground) {
  // Both images go through the cache first, to turn whatever form they were given in into bitmaps
  // whose size can be read.
  const Ref<CachedGraphics> emptyEntry = VxG::bitmap->addWithSpaces(empty, 0, 0, 1, 1, false);
  const Ref<CachedGraphics> fillEntry = VxG::bitmap->addWithSpaces(fill, 0, 0, 1, 1, false);
  const Ref<BitmapData> emptyImage = emptyEntry ? emptyEntry->bitmap : nullptr;
  const Ref<BitmapData> fillImage = fillEntry ? fillEntry->bitmap : nullptr;
  // Leaves before any field is touched, so the bar keeps its present look.
  if (!emptyImage && !fillImage) return;

  const std::string emptyKey = imageKey(empty, emptyEntry) + "emptyBackground: " + colorKey(emptyBackground);
  const std::string fillKey = imageKey(fill, fillEntry) + "fillBackground: " + colorKey(fillBackground);
  // The empty image decides the bar's size, and the fill image does so only when there is no empty
  // one. The size is stored before take runs, because a plain replacement image is made to it.
  const Ref<BitmapData>& sized = emptyImage ? emptyImage : fillImage;
  _barWidth = sized->get_width();
  _barHeight = sized->get_height();
  const auto take = [this](const std::string& key, const Ref<BitmapData>& image, uint32_t background) {
    if (VxG::bitmap->checkCache(key)) return;
    // The background colour is painted only where an image is missing; a given image is copied as
    // it is.
    addUnder(key, image ? image->clone() : runtime::make<BitmapData>(_barWidth, _barHeight, true, background));
  };
  take(emptyKey, emptyImage, emptyBackground);
  take(fillKey, fillImage, fillBackground);
  finishBar(emptyKey, fillKey);
}

// The builders must have put both entries in the cache before this. The two graphics are set ahead
// of updateFrameData, which does nothing while either is missing.
void VxBar::finishBar(const std::string& emptyKey, const std::string& fillKey) {
  set_cachedGraphics(VxG::bitmap->get(emptyKey));
  setCachedFrontGraphics(VxG::bitmap->get(fillKey));
  const Ref<BitmapData> image = cachedGraphics ? cachedGraphics->bitmap : nullptr;
  // The region takes the empty image's size, or 0 by 0 when there is no bitmap.
  region = runtime::make<system::layer::Region>(0, 0, 0, 0, 0, 0, image ? image->get_width() : 0,
                                                image ? image->get_height() : 0);
  updateFrameData();
}

// Moves the bar's one use from the old entry to the new. Setting the entry already held changes no
// count, and null only gives the old use back, as destroy does.
Ref<VxSprite::CachedGraphics> VxBar::setCachedFrontGraphics(const Ref<CachedGraphics>& value) {
  if (_cachedFrontGraphics && _cachedFrontGraphics != value)
    _cachedFrontGraphics->set_useCount(_cachedFrontGraphics->get_useCount() - 1);
  if (value && value != _cachedFrontGraphics) value->set_useCount(value->get_useCount() + 1);
  _cachedFrontGraphics = value;
  return value;
}

// Rebuilds the tile of the empty image and the list of fill frames. It has to run again after a
// change of size, direction or either image, since the tile ids and offsets depend on them.
void VxBar::updateFrameData() {
  if (!cachedGraphics || !_cachedFrontGraphics) return;
  const double w = _barWidth;
  const double h = _barHeight;
  _halfWidth = w / 2;
  _halfHeight = h / 2;
  _emptyBarFrameID = cachedGraphics->get_tilesheet()->tileSheet->addTileRectID(Rectangle{0, 0, w, h},
                                                                               Point{w / 2, h / 2});
  system::layer::TileSheetExt& fillSheet = *_cachedFrontGraphics->get_tilesheet()->tileSheet;
  const int32_t direction = _fillDirection ? _fillDirection->index : 0;
  _filledBarFrames.clear();
  _filledBarFrames.reserve(200);
  // Pair k lies at 2k and 2k + 1 in the list, 200 numbers in all. The 64-bit products below cannot
  // overflow for an int32 size.
  for (int32_t k = 0; k < 100; ++k) {
    // Integer products, divided as doubles: sizes may be fractional.
    const double grown = static_cast<double>(int64_t{_barWidth} * k) / 100;
    const double grownH = static_cast<double>(int64_t{_barHeight} * k) / 100;
    const double shrunk = static_cast<double>(int64_t{_barWidth} * (100 - k)) / 100;
    const double shrunkH = static_cast<double>(int64_t{_barHeight} * (100 - k)) / 100;
    // fw, fh, sx and sy are the part of the fill image to show, at first all of it; o is how far
    // that part's centre lies from the bar's centre along the fill axis.
    double fw = w, fh = h, sx = 0, sy = 0, o = 0;
    // For a width of 200 and k of 25, case 0 takes 50 pixels from x 0 with o = 25 - 100 = -75,
    // which keeps the left edges together. Case 1 takes them from x 150 with o = 75. Case 4 takes
    // them from x 75 and stays centred with o = 0. Case 5 shrinks as k grows: here it is 150 wide
    // from x 25. The other four do the same with the height.
    switch (direction) {
      case 0: fw = grown; o = fw / 2 - w / 2; break;
      case 1: fw = grown; sx = w - fw; o = w / 2 - fw / 2; break;
      case 2: fh = grownH; o = fh / 2 - h / 2; break;
      case 3: fh = grownH; sy = h - fh; o = h / 2 - fh / 2; break;
      case 4: fw = grown; sx = (w - fw) / 2; break;
      case 5: fw = shrunk; sx = (w - fw) / 2; break;
      case 6: fh = grownH; sy = (h - fh) / 2; break;
      case 7: fh = shrunkH; sy = (h - fh) / 2; break;
      default: break;
    }
    _filledBarFrames.push_back(o);
    // The tile's anchor is the centre of its rectangle, which is why o is measured from centre to
    // centre.
    _filledBarFrames.push_back(fillSheet.addTileRectID(Rectangle{sx, sy, fw, fh}, Point{fw / 2, fh / 2}));
  }
}

bool VxBar::isSimpleRender(const Ref<VxCamera>&) { return angle == 0 && scale->x == 1 && scale->y == 1; }

bool VxBar::isOnScreen(Ref<VxCamera> camera) { return isBoxOnScreen(camera); }

Ref<VxSprite::BitmapData> VxBar::set_pixels(const Ref<BitmapData>& bitmap) { return bitmap; }

void VxBar::draw() {
  if (!cachedGraphics || !_cachedFrontGraphics || !offset) return;
  // The percent is the same for all cameras, so it is worked out once before the loop.
  const int32_t p = runtime::toInt(std::floor(get_percent()));
  const Ref<CameraList> cameras = get_cameras();
  if (!cameras) return;
  for (std::size_t i = 0; i < cameras->size(); ++i) {
    const Ref<VxCamera>& camera = (*cameras)[i];
    if (!camera || !camera->get_visible() || !camera->get_exists() || !isOnScreen(camera)) continue;
    system::layer::DrawStackItem& empty =
        *camera->getDrawStackItem(cachedGraphics, isColored, _blendInt, antialiasing);
    // The origin's place in the camera's view. With x 100, scroll 40, scroll factor 0.5, offset 0
    // and origin 50 this gives 100 - 20 - 0 + 50 = 130.
    _point->set(x - camera->scroll->x * scrollFactor->x - offset->x + origin->x,
                y - camera->scroll->y * scrollFactor->y - offset->y + origin->y);
    const double px = _point->x;
    const double py = _point->y;

    double a = 1, b = 0, c = 0, d = 1, x1 = 0, y1 = 0;
    if (!isSimpleRender(camera)) {
      // The sine and cosine are kept in the sprite and worked out again only after the angle has
      // changed, so further cameras and later draws reuse them.
      if (_angleChanged) {
        // The sine is of the negated angle: at 90 degrees _sinAngle is -1 and _cosAngle is 0. The
        // minus signs before b in the quads below depend on this.
        _sinAngle = std::sin(-angle * kDegToRad);
        _cosAngle = std::cos(angle * kDegToRad);
        _angleChanged = false;
      }
      a = _cosAngle * scale->x;
      b = _sinAngle * scale->x;
      c = _sinAngle * scale->y;
      d = _cosAngle * scale->y;
      // How far the origin lies from the bar's centre. Both are 0 while it sits in the middle,
      // where init puts it; otherwise they shift the quads so that the bar turns and scales about
      // the origin.
      x1 = origin->x - _halfWidth;
      y1 = origin->y - _halfHeight;
    }
    // The bar's own alpha: the camera's is not multiplied in.
    appendQuad(empty, px - (a * x1 + c * y1), py - (d * y1 - b * x1), _emptyBarFrameID, a, -b, c, d, alpha);

    system::layer::DrawStackItem& fill =
        *camera->getDrawStackItem(_cachedFrontGraphics, isColored, _blendInt, antialiasing);
    // Below one percent only the empty image is drawn for this camera.
    if (p < 1) continue;
    // Percent p reads pair p - 1: 1 gives the indexes 0 and 1, and 100 gives 198 and 199, the last
    // two in the list.
    const std::size_t at = static_cast<std::size_t>(2 * p - 2);
    const double o = at < _filledBarFrames.size() ? _filledBarFrames[at] : 0;
    const double tileID = at + 1 < _filledBarFrames.size() ? _filledBarFrames[at + 1] : 0;
    // The frame's offset applies along the fill axis alone, and then passes through the same scale
    // and turn as the empty image. At scale 2 an offset of -75 becomes -150, so the fill stays at
    // the edge of the enlarged bar.
    const double fx = (_fillHorizontal ? o : 0) - x1;
    const double fy = (_fillHorizontal ? 0 : o) - y1;
    appendQuad(fill, px + a * fx + c * fy, py + d * fy - b * fx, tileID, a, -b, c, d, alpha);
  }
}

}  // namespace vorn::ui
