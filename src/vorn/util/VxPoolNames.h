#pragma once
// The members by name of a pool, for any element class.

#include "runtime/Reflect.h"
#include "vorn/util/VxPool.h"

namespace vorn::util {

template <class T>
const runtime::ClassInfo& VxPool<T>::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info(
      detail::poolClassName(T::staticClass().name()), &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxPool>(c)
            .var("_pool", &VxPool::_pool)
            .accessors(
                "_class", [](VxPool& p) { return Dynamic(p._class); },
                [](VxPool& p, const Dynamic& v) { p._class = runtime::castDynamic<const runtime::ClassInfo*>(v); })
            .accessors("length", &VxPool::get_length)
            .method("get", &VxPool::get)
            .method("put",
                    [](VxPool& p, const CallArgs& a) {
                      p.put(a.obj<T>(0));
                      return Dynamic();
                    })
            .method("putUnsafe",
                    [](VxPool& p, const CallArgs& a) {
                      p.putUnsafe(a.obj<T>(0));
                      return Dynamic();
                    })
            .method("preAllocate",
                    [](VxPool& p, const CallArgs& a) {
                      p.preAllocate(a.integer(0));
                      return Dynamic();
                    })
            .method("clear", [](VxPool& p, const CallArgs&) { return runtime::toDynamic(p.clear()); })
            .method("get_length", &VxPool::get_length);
      });
  return info;
}

}  // namespace vorn::util
