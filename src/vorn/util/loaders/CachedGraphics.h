#pragma once
// One entry of the engine's bitmap cache: a bitmap under a key, what reloads
// it after a context loss, a use count with its two lifetime flags, optional
// atlas data, and the frame registry its drawing goes through.
//
// Only the bitmap cache makes entries. The entry owns its bitmap, its atlas
// data and its registry; destroy releases all three.

#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/util/loaders/TexturePackerData.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::util::loaders {

class TextureRegion;

class CachedGraphics : public runtime::Object {
  VORN_CLASS()
 public:
  std::string key;  // the entry's cache key; cleared by destroy
  runtime::Ref<platform::display::BitmapData> bitmap;
  std::string assetsKey;                          // asset id that reloads the bitmap; empty when none
  const runtime::ClassInfo* assetsClass = nullptr;  // image class whose new instance is a fresh copy
  runtime::Ref<TexturePackerData> data;           // atlas description of this graphic, or null
  bool persist = false;                           // never removed by its count; survives clearCache
  bool isDumped = false;                          // read only outside the class
  runtime::Ref<system::layer::TileSheetData> _tilesheet;  // made on first read of get_tilesheet

  void init(const std::string& key, const runtime::Ref<platform::display::BitmapData>& bitmap,
            bool persist = false);

  virtual void dump();
  virtual void undump();
  virtual void onContext();
  // The whole bitmap, narrowed to the named frame when the registry holds it.
  virtual runtime::Ref<TextureRegion> getRegionForFrame(const std::string& frameName);
  virtual void destroy();
  // Made from the bitmap on first read and kept; never null.
  virtual runtime::Ref<system::layer::TileSheetData> get_tilesheet();
  virtual runtime::Ref<platform::display::BitmapData> getBitmapFromSystem();
  virtual bool get_canBeDumped();
  // At 0 or below a non-persistent entry that may be destroyed leaves the
  // cache at once (its bitmap is disposed in this call).
  virtual int32_t set_useCount(int32_t value);
  // Turning the flag on for an unused entry removes it at once.
  virtual bool set_destroyOnNoUse(bool value);
  int32_t get_useCount() const { return useCount; }
  bool get_destroyOnNoUse() const { return destroyOnNoUse; }

  // Moves one use from `from` to `to` (either may be null; nothing when they
  // are the same). The new count rises first, so an entry handed between two
  // users never reaches 0 on the way.
  static void handOverUse(const runtime::Ref<CachedGraphics>& from, const runtime::Ref<CachedGraphics>& to);

 protected:
  // Written only through their setters, which subclasses override, or by the
  // class and its subclasses.
  bool destroyOnNoUse = true;
  int32_t useCount = 0;

 private:
  // Asks the cache to remove this entry (which destroys it).
  void leaveCache();
};

}  // namespace vorn::util::loaders
