#include "vorn/util/loaders/CachedGraphics.h"

#include "platform/assets/Assets.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/util/loaders/TextureRegion.h"

namespace vorn::util::loaders {

using platform::display::BitmapData;
using runtime::Ref;
using system::layer::TileSheetData;

const runtime::ClassInfo& CachedGraphics::staticClass() {
  using C = CachedGraphics;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.util.loaders.CachedGraphics", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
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
                                             .method("dump", &C::dump)
                                             .method("undump", &C::undump)
                                             .method("onContext", &C::onContext)
                                             .method("getRegionForFrame",
                                                     [](C& g, const runtime::CallArgs& a) {
                                                       return Dynamic(g.getRegionForFrame(a.str(0)));
                                                     })
                                             .method("destroy", &C::destroy)
                                             .method("getBitmapFromSystem", &C::getBitmapFromSystem)
                                             .staticMethod("handOverUse", [](const runtime::CallArgs& a) {
                                               handOverUse(a.obj<C>(0), a.obj<C>(1));
                                               return Dynamic();
                                             });
                                       });
  return info;
}

}  // namespace vorn::util::loaders
