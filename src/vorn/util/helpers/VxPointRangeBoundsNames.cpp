#include "vorn/util/helpers/VxPointRangeBounds.h"

#include "runtime/Reflect.h"
#include "vorn/util/VxDestroyUtil.h"

namespace vorn::util::helpers {

using math::VxPoint;
using runtime::Ref;

const runtime::ClassInfo& VxPointRangeBounds::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info(
      "vorn.util.helpers.VxPointRangeBounds", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxPointRangeBounds>(c)
            .var("start", &VxPointRangeBounds::start)  // a value that is not a Bounds stores null
            .var("end", &VxPointRangeBounds::end)
            .method("set",
                    [](VxPointRangeBounds& r, const CallArgs& a) {
                      return Dynamic(r.set(a.num(0), a.optNum(1), a.optNum(2), a.optNum(3), a.optNum(4),
                                           a.optNum(5), a.optNum(6), a.optNum(7)));
                    })
            .method("toString", &VxPointRangeBounds::toString)
            .method("destroy", &VxPointRangeBounds::destroy)
            .staticMethod("equal", [](const CallArgs& a) {
              return Dynamic(equal(a.obj<VxPointRangeBounds>(0), a.obj<VxPointRangeBounds>(1)));
            });
      });
  return info;
}

}  // namespace vorn::util::helpers
