/*
 * Describes the property tween to the runtime, including the lists it fills at its first update
 * after the delay.
 */
#include "vorn/tweens/misc/VarTween.h"

#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace vorn::tweens::misc {

using runtime::Dynamic;
using runtime::Record;
using runtime::Ref;

const runtime::ClassInfo& VarTween::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.tweens.misc.VarTween", &VxTween::staticClass(), [](runtime::ClassInfo& c) {
        // _vars, _startValues and _range belong together by index. The update walks the length of
        // _vars and reads the other two at the same places, so code that changes one list by name
        // must keep all three equally long.
        runtime::ClassBuilder<VarTween>(c)
            .var("_object", &VarTween::_object)
            .var("_properties", &VarTween::_properties)
            .accessors("_vars", &VarTween::_vars)
            .var("_startValues", &VarTween::_startValues)
            .var("_range", &VarTween::_range)
            .method(VORN_METHOD(VarTween, tween))
            .method(VORN_METHOD(VarTween, initializeVars))
            .method(VORN_METHOD(VarTween, destroy))
            .method(VORN_METHOD(VarTween, update))
            .creatable(VORN_INIT(VarTween));
      });
  return info;
}

}  // namespace vorn::tweens::misc
