/*
 * Carries a cache entry from filling to removal: its pixels can be dropped and reloaded, its frame
 * registry is built on demand, and its use count can take it out of the cache. dump and undump
 * work as a pair around isDumped, and get_tilesheet passes through both for a dumped entry. The
 * two setters and handOverUse end in leaveCache when an entry is no longer wanted.
 */
#include "vorn/util/loaders/CachedGraphics.h"

#include "platform/assets/Assets.h"
#include "runtime/Number.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/util/loaders/TextureRegion.h"

namespace vorn::util::loaders {

using platform::display::BitmapData;
using runtime::Ref;
using system::layer::TileSheetData;

void CachedGraphics::init(const std::string& key_, const Ref<BitmapData>& bitmap_, bool persist_) {
  key = key_;
  bitmap = bitmap_;
  persist = persist_;
}

void CachedGraphics::dump() {
  // Without an asset class or asset key nothing could bring the pixels back, so such an entry
  // keeps them.
  if (!get_canBeDumped()) return;
  if (bitmap) bitmap->dumpBits();
  isDumped = true;
}

void CachedGraphics::undump() {
  if (!isDumped) return;
  if (Ref<BitmapData> fresh = getBitmapFromSystem()) {
    // A registry made earlier was given the old bitmap, so it has to be told of the fresh one.
    bitmap = fresh;
    if (_tilesheet) _tilesheet->onContext(fresh);
  }
  isDumped = false;
}

void CachedGraphics::onContext() {
  if (!isDumped) return;
  undump();
  dump();
}

Ref<TextureRegion> CachedGraphics::getRegionForFrame(const std::string& frameName) {
  Ref<TextureRegion> region = runtime::make<TextureRegion>(self<CachedGraphics>());
  Ref<system::layer::frames::VxFrame> frame = get_tilesheet()->getFrame(frameName);
  if (frame && frame->frame) {
    region->region->startX = runtime::toInt(frame->frame->x);
    region->region->startY = runtime::toInt(frame->frame->y);
    region->region->width = runtime::toInt(frame->frame->width);
    region->region->height = runtime::toInt(frame->frame->height);
  }
  return region;
}

void CachedGraphics::destroy() {
  if (bitmap) bitmap->dispose();
  bitmap = nullptr;
  if (data) data->destroy();
  data = nullptr;
  if (_tilesheet) _tilesheet->destroy();
  _tilesheet = nullptr;
  key.clear();
  assetsKey.clear();
  assetsClass = nullptr;
}

Ref<TileSheetData> CachedGraphics::get_tilesheet() {
  if (!_tilesheet) {
    // Reloads the bitmap and dumps it again before the registry is made from it, so the entry
    // stays dumped.
    if (isDumped) onContext();
    _tilesheet = runtime::make<TileSheetData>(bitmap);
  }
  return _tilesheet;
}

Ref<BitmapData> CachedGraphics::getBitmapFromSystem() {
  if (assetsClass) {
    // The class takes precedence over the asset key: when it cannot create an instance, the key is
    // not tried.
    if (!assetsClass->canCreate()) return nullptr;
    return std::dynamic_pointer_cast<BitmapData>(assetsClass->createInstance());
  }
  if (!assetsKey.empty()) return platform::assets::Assets::getBitmapData(assetsKey, false);
  return nullptr;
}

bool CachedGraphics::get_canBeDumped() { return assetsClass != nullptr || !assetsKey.empty(); }

int32_t CachedGraphics::set_useCount(int32_t value) {
  // Going from 1 to 0 removes the entry unless persist is set or destroyOnNoUse is off. A new
  // entry also stands at 0 yet stays, because init calls neither setter.
  if (value <= 0 && destroyOnNoUse && !persist) leaveCache();
  useCount = value;
  return useCount;
}

bool CachedGraphics::set_destroyOnNoUse(bool value) {
  if (value && useCount == 0 && !persist) leaveCache();
  destroyOnNoUse = value;
  return destroyOnNoUse;
}

void CachedGraphics::handOverUse(const runtime::Ref<CachedGraphics>& from, const runtime::Ref<CachedGraphics>& to) {
  // Handing an unused entry to itself would take its count from 0 to 1 and back to 0, which could
  // remove it from the cache.
  if (from == to) return;
  // Held: lowering the count may drop the caller's last reference to it.
  const runtime::Ref<CachedGraphics> old = from;
  if (to) to->set_useCount(to->useCount + 1);
  if (old) old->set_useCount(old->useCount - 1);
}

void CachedGraphics::leaveCache() {
  // Only the entry filed under the key is this one's to remove: a destroyed
  // entry, or one the cache never held, must not drop another that shares the text.
  if (VxG::bitmap && VxG::bitmap->get(key).get() == this) VxG::bitmap->remove(key);
}

}  // namespace vorn::util::loaders
