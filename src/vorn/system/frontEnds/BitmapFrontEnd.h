#pragma once
// The engine's one bitmap cache (VxG.bitmap): every graphic a sprite shows
// comes through it. It owns the key formats and decides when an entry is
// made, shared, made unique and dropped; the entries keep their own use
// counts and ask the cache to remove them when nobody uses them.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::system::frontEnds {

class BitmapFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  using CachedGraphics = util::loaders::CachedGraphics;
  using Key = std::optional<std::string>;

  // Entries by key. Others may read it directly; a key mapped to null counts
  // as absent. The white pixel is never in it.
  std::unordered_map<std::string, runtime::Ref<CachedGraphics>> _cache;
  runtime::Ref<CachedGraphics> _whitePixel;  // made on first read of get_whitePixel

  void init();

  // A persistent 2 by 2 opaque white graphic whose one tile is its top-left pixel.
  virtual runtime::Ref<CachedGraphics> get_whitePixel();
  // Restores every dumped entry.
  virtual void onContext();
  // Dumps every entry that can reload its bitmap.
  virtual void dumpCache();
  virtual bool checkCache(const std::string& key);
  // A solid-colour graphic; the same size and colour share one entry unless unique.
  virtual runtime::Ref<CachedGraphics> create(int32_t width, int32_t height, uint32_t color, bool unique = false,
                                              const Key& key = std::nullopt);
  virtual runtime::Ref<CachedGraphics> add(const runtime::Dynamic& graphic, bool unique = false,
                                           const Key& key = std::nullopt);
  // The graphic is a cache entry, an image class, a bitmap, a texture region or
  // an asset id; anything else (or null) gives null. A frame size above 0 makes
  // a copy with the spacing put between the frames.
  virtual runtime::Ref<CachedGraphics> addWithSpaces(const runtime::Dynamic& graphic, int32_t frameWidth,
                                                     int32_t frameHeight, int32_t spacingX = 1,
                                                     int32_t spacingY = 1, bool unique = false,
                                                     const Key& key = std::nullopt);
  virtual runtime::Ref<CachedGraphics> get(const std::string& key);
  // The key of an entry holding this very bitmap (identity, not pixels).
  virtual Key getCacheKeyFor(const runtime::Ref<platform::display::BitmapData>& bitmap);
  // The base when free, else the base followed by the smallest free number; no base is "pixels".
  virtual std::string getUniqueKey(const Key& base = std::nullopt);
  // Drops the entry from the platform's asset cache and from this cache, then destroys it.
  virtual void remove(const Key& key);
  // Drops every entry that does not persist (state switches and resets).
  virtual void clearCache();
  // Drops every unused entry that may be destroyed.
  virtual void clearUnused();

 private:
  // The keys present now: walks over them survive removals on the way.
  std::vector<std::string> keysNow() const;
};

}  // namespace vorn::system::frontEnds
