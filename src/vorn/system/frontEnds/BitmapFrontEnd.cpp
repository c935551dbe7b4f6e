/*
 * Builds, shares and drops cached graphics held in _cache, a map from string key to entry. The
 * makers, create and addWithSpaces, first settle a key and hand back the entry already stored
 * under it; only without one do they make pixels and store a new entry. Removal takes an entry out
 * of the map before destroying it, so a lookup made during the destroy no longer finds it. Loops
 * over the entries walk a copy of the keys from keysNow and look each key up again, because an
 * entry can vanish on the way.
 */
#include "vorn/system/frontEnds/BitmapFrontEnd.h"

#include <vector>

#include "platform/assets/Assets.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Reflect.h"
#include "vorn/util/loaders/TextureRegion.h"

namespace vorn::system::frontEnds {

using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;
using util::loaders::TextureRegion;

namespace {

// Keeps framed variants of one image apart in the cache: 16 by 16 frames with spacing 1 and 1 give
// "FrameSize:16_16_Spacing:1_1". With neither size above 0 it is empty, so an unframed graphic is
// stored under its plain key.
std::string frameSuffix(int32_t frameWidth, int32_t frameHeight, int32_t spacingX, int32_t spacingY) {
  if (frameWidth <= 0 && frameHeight <= 0) return {};
  return "FrameSize:" + std::to_string(frameWidth) + "_" + std::to_string(frameHeight) + "_Spacing:" +
         std::to_string(spacingX) + "_" + std::to_string(spacingY);
}

// The frames of source laid out with the spacing after each column and row.
Ref<BitmapData> spacedCopy(const Ref<BitmapData>& source, int32_t frameWidth, int32_t frameHeight, int32_t spacingX,
                           int32_t spacingY) {
  const int32_t sourceWidth = source->get_width();
  const int32_t sourceHeight = source->get_height();
  // A size of 0 means one frame spanning that whole axis. The division rounds down: a source 100
  // pixels wide in 32 pixel frames gives 3 columns, and its last 4 pixels are not copied.
  const int32_t columns = frameWidth == 0 ? 1 : sourceWidth / frameWidth;
  const int32_t rows = frameHeight == 0 ? 1 : sourceHeight / frameHeight;
  if (frameWidth == 0) frameWidth = sourceWidth;
  if (frameHeight == 0) frameHeight = sourceHeight;
  // There is a spacing after the last frame too: 64 pixels in 32 pixel frames with spacing 1
  // become 64 + 2 * 1 = 66. The gaps keep the fill of 0.
  auto copy = runtime::make<BitmapData>(sourceWidth + columns * spacingX, sourceHeight + rows * spacingY, true, 0);
  copy->lock();
  for (int32_t i = 0; i < columns; ++i) {
    for (int32_t j = 0; j < rows; ++j) {
      const platform::geom::Rectangle from{static_cast<double>(i * frameWidth), static_cast<double>(j * frameHeight),
                                           static_cast<double>(frameWidth), static_cast<double>(frameHeight)};
      // Each column shifts by one more spacing: with 32 pixel frames and spacing 1, column 2 is
      // read at x 64 and written at x 66.
      const platform::geom::Point to{static_cast<double>(i * (frameWidth + spacingX)),
                                     static_cast<double>(j * (frameHeight + spacingY))};
      copy->copyPixels(source, from, to);
    }
  }
  copy->unlock();
  return copy;
}

void dropFromAssetCache(const std::string& key) { platform::assets::Assets::cache()->removeBitmapData(key); }

}  // namespace

// Entries marked persist survive a repeated init, since clearCache passes over them.
void BitmapFrontEnd::init() { clearCache(); }

// Built directly and not through create, so it never enters _cache and neither clearCache nor
// clearUnused can reach it.
Ref<BitmapFrontEnd::CachedGraphics> BitmapFrontEnd::get_whitePixel() {
  if (_whitePixel) return _whitePixel;
  auto bitmap = runtime::make<BitmapData>(2, 2, true, 0xFFFFFFFF);
  _whitePixel = runtime::make<CachedGraphics>("whitePixel", bitmap, true);
  _whitePixel->get_tilesheet()->tileSheet->addTileRectID(platform::geom::Rectangle{0, 0, 1, 1},
                                                         platform::geom::Point{0, 0});
  return _whitePixel;
}

void BitmapFrontEnd::onContext() {
  for (const std::string& key : keysNow()) {
    // An entry dropped since the keys were listed comes back null here and is skipped.
    Ref<CachedGraphics> entry = get(key);
    if (entry && entry->isDumped) entry->onContext();
  }
}

void BitmapFrontEnd::dumpCache() {
  for (const std::string& key : keysNow()) {
    Ref<CachedGraphics> entry = get(key);
    if (entry && entry->get_canBeDumped()) entry->dump();
  }
}

bool BitmapFrontEnd::checkCache(const std::string& key) {
  // A find, because operator[] would insert a null entry for each key asked about.
  auto found = _cache.find(key);
  return found != _cache.end() && found->second != nullptr;
}

Ref<BitmapFrontEnd::CachedGraphics> BitmapFrontEnd::create(int32_t width, int32_t height, uint32_t color, bool unique,
                                                           const Key& key) {
  std::string name;
  if (key) {
    name = *key;
  } else {
    // The colour is written as a signed number: a 10 by 20 graphic in 0xFFFFFFFF gets the key
    // "10x20:-1".
    name = std::to_string(width) + "x" + std::to_string(height) + ":" + std::to_string(static_cast<int32_t>(color));
    if (unique && checkCache(name)) name = getUniqueKey(name);
  }
  // A taken key wins over the other arguments: its entry is returned even if its size or colour
  // differs. With an explicit key that holds for unique calls too.
  if (!checkCache(name)) {
    auto bitmap = runtime::make<BitmapData>(width, height, true, color);
    _cache[name] = runtime::make<CachedGraphics>(name, bitmap);
  }
  return _cache[name];
}

// A frame size of 0 by 0 selects the unframed path of addWithSpaces, where the spacing of 1 goes
// unused.
Ref<BitmapFrontEnd::CachedGraphics> BitmapFrontEnd::add(const Dynamic& graphic, bool unique, const Key& key) {
  return addWithSpaces(graphic, 0, 0, 1, 1, unique, key);
}

// Works in three stages: find the graphic's kind, settle the key and return an entry already under
// it, then load the pixels and wrap them. An explicit key is used as given, with no frame suffix
// or number added. A null result stores nothing.
Ref<BitmapFrontEnd::CachedGraphics> BitmapFrontEnd::addWithSpaces(const Dynamic& graphic, int32_t frameWidth,
                                                                  int32_t frameHeight, int32_t spacingX,
                                                                  int32_t spacingY, bool unique, const Key& key) {
  if (graphic.isNull()) return nullptr;
  const bool framed = frameWidth > 0 || frameHeight > 0;

  // The graphic's kind, tested in this order.
  Ref<CachedGraphics> entry = graphic.as<CachedGraphics>();
  // Each later test is skipped once an earlier one has matched, so at most one of these is set.
  const runtime::ClassInfo* cls = entry ? nullptr : graphic.asClass();
  Ref<BitmapData> bitmap = entry || cls ? nullptr : graphic.as<BitmapData>();
  Ref<TextureRegion> region = entry || cls || bitmap ? nullptr : graphic.as<TextureRegion>();
  const bool isText = !entry && !cls && !bitmap && !region && graphic.kind() == Dynamic::Kind::String;
  if (!entry && !cls && !bitmap && !region && !isText) return nullptr;
  // The entry passed in comes back as it is, even when a different key was given.
  if (entry && !framed && !unique) return entry;

  const std::string suffix = frameSuffix(frameWidth, frameHeight, spacingX, spacingY);
  std::string name;
  if (key) {
    name = *key;
  } else {
    bool baseIsFree = false;  // the base itself came from getUniqueKey
    std::string base;
    if (entry) {
      base = entry->key;
    } else if (cls) {
      base = cls->name();
    } else if (bitmap) {
      if (unique) {
        base = "pixels";
      } else if (Key holder = getCacheKeyFor(bitmap)) {
        base = *holder;
      } else {
        // Example: the first bitmap gets base "pixels" but is stored as
        // "pixelsFrameSize:16_16_Spacing:1_1". "pixels" itself stays free, so the next bitmap gets
        // the same base and needs the second getUniqueKey below.
        base = getUniqueKey();
        baseIsFree = true;
      }
    } else if (region) {
      base = region->data ? region->data->key : std::string();
    } else {
      base = graphic.asString();
    }
    name = base + suffix;
    // A free base alone does not make base and suffix free: a different
    // bitmap with the same frame size would be handed the first one's entry.
    if (unique || baseIsFree) name = getUniqueKey(name);
  }
  if (checkCache(name)) return _cache[name];

  Ref<BitmapData> source;
  if (entry) {
    source = entry->bitmap;
  } else if (cls) {
    // A class that cannot be created, or whose instance is not a BitmapData, leaves source null
    // and ends in the null return below.
    source = cls->canCreate() ? std::dynamic_pointer_cast<BitmapData>(cls->createInstance()) : nullptr;
  } else if (bitmap) {
    source = bitmap;
  } else if (region) {
    // The whole bitmap behind the region is taken, not just the region's part.
    source = region->data ? region->data->bitmap : nullptr;
  } else {
    source = platform::assets::Assets::getBitmapData(graphic.asString(), false);
  }
  if (!source) return nullptr;

  if (framed) source = spacedCopy(source, frameWidth, frameHeight, spacingX, spacingY);
  if (unique) source = source->clone();

  auto made = runtime::make<CachedGraphics>(name, source);
  // The reload sources give the image as it was; a spaced copy could not be
  // rebuilt from them, so such an entry keeps its pixels instead.
  if (!unique && !framed) {
    if (cls) made->assetsClass = cls;
    if (isText) made->assetsKey = graphic.asString();
  }
  _cache[name] = made;
  return made;
}

Ref<BitmapFrontEnd::CachedGraphics> BitmapFrontEnd::get(const std::string& key) {
  auto found = _cache.find(key);
  return found == _cache.end() ? nullptr : found->second;
}

// Walks the whole map in no set order, so if two entries hold the same bitmap either key may come
// back.
BitmapFrontEnd::Key BitmapFrontEnd::getCacheKeyFor(const Ref<BitmapData>& bitmap) {
  if (!bitmap) return std::nullopt;
  for (const auto& [key, entry] : _cache)
    if (entry && entry->bitmap == bitmap) return key;
  return std::nullopt;
}

// With "pixels" and "pixels0" taken the result is "pixels1". The key is not reserved: until an
// entry is stored under it, another call returns the same one.
std::string BitmapFrontEnd::getUniqueKey(const Key& base) {
  const std::string stem = base ? *base : std::string("pixels");
  if (!checkCache(stem)) return stem;
  for (int64_t n = 0;; ++n) {
    std::string candidate = stem + std::to_string(n);
    if (!checkCache(candidate)) return candidate;
  }
}

void BitmapFrontEnd::remove(const Key& key) {
  if (!key) return;
  auto found = _cache.find(*key);
  if (found == _cache.end()) return;
  // This reference keeps the entry alive between the erase and the destroy.
  Ref<CachedGraphics> entry = found->second;
  dropFromAssetCache(*key);
  _cache.erase(found);
  if (entry) entry->destroy();
}

void BitmapFrontEnd::clearCache() {
  for (const std::string& key : keysNow()) {
    auto found = _cache.find(key);
    // Keys mapped to null stay in the map here, while remove erases them.
    if (found == _cache.end() || !found->second || found->second->persist) continue;
    Ref<CachedGraphics> entry = found->second;
    dropFromAssetCache(key);
    _cache.erase(found);
    entry->destroy();
  }
}

void BitmapFrontEnd::clearUnused() {
  for (const std::string& key : keysNow()) {
    Ref<CachedGraphics> entry = get(key);
    // remove does not look at persist, so the check has to be made before calling it.
    if (entry && entry->get_useCount() <= 0 && !entry->persist && entry->get_destroyOnNoUse()) remove(entry->key);
  }
}

// A copy is needed because an erase invalidates the iterator to the erased element, and an
// insertion may rehash the map and invalidate them all.
std::vector<std::string> BitmapFrontEnd::keysNow() const {
  std::vector<std::string> keys;
  keys.reserve(_cache.size());
  for (const auto& pair : _cache) keys.push_back(pair.first);
  return keys;
}

}  // namespace vorn::system::frontEnds
