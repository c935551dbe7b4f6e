/*
 * Describes each pool type to the runtime's reflection, so that code holding only names can reach
 * its fields and call its methods.
 */
#pragma once
// The members by name of a pool, for any element class.

#include "runtime/Reflect.h"
#include "vorn/util/VxPool.h"

namespace vorn::util {

template <class T>
const runtime::ClassInfo& VxPool<T>::staticClass() {
  using runtime::Dynamic;
  // Each T gets its own description, built on the first call and returned by reference from then
  // on. Its name is derived from the element's class name, so T must have a staticClass too.
  static const runtime::ClassInfo info(
      detail::poolClassName(T::staticClass().name()), &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxPool>(c)
            .var("_pool", &VxPool::_pool)
            .accessors(
                "_class", [](VxPool& p) { return Dynamic(p._class); },
                [](VxPool& p, const Dynamic& v) { p._class = runtime::castDynamic<const runtime::ClassInfo*>(v); })
            .accessors("length", &VxPool::get_length)
            .method(VORN_METHOD(VxPool, get))
            .method(VORN_METHOD(VxPool, put))
            .method(VORN_METHOD(VxPool, putUnsafe))
            .method(VORN_METHOD(VxPool, preAllocate))
            .method(VORN_METHOD(VxPool, clear))
            .method(VORN_METHOD(VxPool, get_length));
      });
  return info;
}

}  // namespace vorn::util
