/*
 * Registers the entry's fields, computed values and methods for use by name. Plain fields are
 * bound directly, while the use count and its lifetime flag are bound to their setters, so that a
 * write by name follows the same removal rules as a call from C++. The descriptor is a
 * function-local static that each call returns.
 */
#include "vorn/util/loaders/CachedGraphics.h"

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/util/loaders/TextureRegion.h"

namespace vorn::util::loaders {

const runtime::ClassInfo& CachedGraphics::staticClass() {
  using C = CachedGraphics;
  using runtime::Dynamic;
  // The registering lambda sits inside a static member of the class, which is what lets it take
  // pointers to the protected useCount and destroyOnNoUse; a free function could not.
  static const runtime::ClassInfo info("vorn.util.loaders.CachedGraphics", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         // Writing useCount or destroyOnNoUse by name can remove
                                         // the entry from the cache, and a subclass override of
                                         // either setter is reached, since the pointers name
                                         // virtual methods. canBeDumped and tilesheet are given a
                                         // getter and no setter; reading tilesheet may build the
                                         // registry, whereas _tilesheet gives the field as it
                                         // stands, null included.
                                         runtime::ClassBuilder<C>(c)
                                             .var("key", &C::key)
                                             .var("bitmap", &C::bitmap)
                                             .var("assetsKey", &C::assetsKey)
                                             .accessors(
                                                 "assetsClass", [](C& g) { return Dynamic(g.assetsClass); },
                                                 [](C& g, const Dynamic& v) { g.assetsClass = runtime::castDynamic<const runtime::ClassInfo*>(v); })
                                             .var("data", &C::data)
                                             .var("persist", &C::persist)
                                             .prop("destroyOnNoUse", &C::destroyOnNoUse, &C::set_destroyOnNoUse)
                                             .var("isDumped", &C::isDumped)
                                             .accessors("canBeDumped", &C::get_canBeDumped)
                                             .accessors("tilesheet", &C::get_tilesheet)
                                             .prop("useCount", &C::useCount, &C::set_useCount)
                                             .var("_tilesheet", &C::_tilesheet)
                                             .method(VORN_METHOD(C, dump))
                                             .method(VORN_METHOD(C, undump))
                                             .method(VORN_METHOD(C, onContext))
                                             .method(VORN_METHOD(C, getRegionForFrame))
                                             .method(VORN_METHOD(C, destroy))
                                             .method(VORN_METHOD(C, get_tilesheet))
                                             .method(VORN_METHOD(C, getBitmapFromSystem))
                                             .method(VORN_METHOD(C, get_canBeDumped))
                                             .method(VORN_METHOD(C, set_useCount))
                                             .method(VORN_METHOD(C, set_destroyOnNoUse))
                                             .method(VORN_METHOD(C, handOverUse));
                                       });
  return info;
}

}  // namespace vorn::util::loaders
