/*
 * Builds once, on the first call, the by-name table that signals of every listener type share,
 * binding names such as add to the IVxSignalValues methods, which take the listener as a function
 * value.
 */
#include "vorn/util/IVxSignal.h"

#include "runtime/Reflect.h"

namespace vorn::util {

const runtime::ClassInfo& ivxSignalClass() {
  static const runtime::ClassInfo info("vorn.util.IVxSignal", &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<IVxSignalValues>(c)
        .method("add", VORN_METHOD(IVxSignalValues, addValue))
        .method("addOnce", VORN_METHOD(IVxSignalValues, addOnceValue))
        .method("remove", VORN_METHOD(IVxSignalValues, removeValue))
        .method(VORN_METHOD(IVxSignalValues, removeAll))
        .method("has", VORN_METHOD(IVxSignalValues, hasValue));
  });
  return info;
}

}  // namespace vorn::util
