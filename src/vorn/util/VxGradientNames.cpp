#include "vorn/util/VxGradient.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Shape.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::util {

using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;

namespace {

VxGradient::Colors colorsArg(const runtime::CallArgs& a, std::size_t i) {
  VxGradient::Colors out;
  if (Ref<runtime::DynArray> list = a[i].asArray())
    for (const Dynamic& c : *list) out.push_back(static_cast<uint32_t>(c.asInt()));
  return out;
}

Dynamic colorsValue(const VxGradient::Colors& colors) {
  auto list = runtime::newArray();
  for (uint32_t c : colors) list->emplace_back(static_cast<int32_t>(c));
  return Dynamic(list);
}

}  // namespace

const runtime::ClassInfo& VxGradient::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info("vorn.util.VxGradient", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .staticMethod("createGradientMatrix",
                      [](const CallArgs& a) {
                        const GradientMatrix m =
                            createGradientMatrix(a.integer(0), a.integer(1), colorsArg(a, 2), a.integer(3, 1),
                                                 a.integer(4, 90));
                        auto record = runtime::make<runtime::Record>();
                        record->set("matrix", geomrecord::toRecord(m.matrix));
                        record->set("alpha", runtime::toDynamic(m.alpha));
                        record->set("ratio", runtime::toDynamic(m.ratio));
                        return Dynamic(record);
                      })
        .staticMethod("createGradientArray",
                      [](const CallArgs& a) {
                        return colorsValue(createGradientArray(a.integer(0), a.integer(1), colorsArg(a, 2),
                                                               a.integer(3, 1), a.integer(4, 90), a.boolean(5, true)));
                      })
        .staticMethod("createGradientBitmapData",
                      [](const CallArgs& a) {
                        return Dynamic(createGradientBitmapData(a.integer(0), a.integer(1), colorsArg(a, 2),
                                                                a.integer(3, 1), a.integer(4, 90), a.boolean(5, true)));
                      })
        .staticMethod("createGradientVxSprite",
                      [](const CallArgs& a) {
                        return Dynamic(createGradientVxSprite(a.integer(0), a.integer(1), colorsArg(a, 2),
                                                              a.integer(3, 1), a.integer(4, 90), a.boolean(5, true)));
                      })
        .staticMethod("overlayGradientOnVxSprite",
                      [](const CallArgs& a) {
                        return Dynamic(overlayGradientOnVxSprite(a.obj<VxSprite>(0), a.integer(1), a.integer(2),
                                                                 colorsArg(a, 3), a.integer(4), a.integer(5),
                                                                 a.integer(6, 1), a.integer(7, 90), a.boolean(8, true)));
                      })
        .staticMethod("overlayGradientOnBitmapData", [](const CallArgs& a) {
          return Dynamic(overlayGradientOnBitmapData(a.obj<BitmapData>(0), a.integer(1), a.integer(2), colorsArg(a, 3),
                                                     a.integer(4), a.integer(5), a.integer(6, 1), a.integer(7, 90),
                                                     a.boolean(8, true)));
        });
  });
  return info;
}

}  // namespace vorn::util
