#include "vorn/util/loaders/CachedGraphics.h"

#include "runtime/Reflect.h"

namespace vorn::util::loaders {

void CachedGraphics::init(const std::string& key_, const runtime::Ref<platform::display::BitmapData>& bitmap_,
                          bool persist_) {
  key = key_;
  bitmap = bitmap_;
  persist = persist_;
}

runtime::Ref<system::layer::TileSheetData> CachedGraphics::get_tilesheet() {
  if (!_tilesheet) _tilesheet = runtime::make<system::layer::TileSheetData>(bitmap);
  return _tilesheet;
}

const runtime::ClassInfo& CachedGraphics::staticClass() {
  static const runtime::ClassInfo info("vorn.util.loaders.CachedGraphics", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<CachedGraphics>(c)
                                             .var("key", &CachedGraphics::key)
                                             .var("bitmap", &CachedGraphics::bitmap)
                                             .var("persist", &CachedGraphics::persist)
                                             .accessors("tilesheet", &CachedGraphics::get_tilesheet);
                                       });
  return info;
}

}  // namespace vorn::util::loaders
