#include "vorn/util/VxDestroyUtil.h"

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"

namespace vorn::util {

namespace {

using runtime::DynArray;
using runtime::Ref;

// An object by name as the interface; null stays null, an object without it is refused.
template <class I>
I* interfaceOf(const Ref<runtime::Object>& object) {
  if (!object) return nullptr;
  auto* found = dynamic_cast<I*>(object.get());
  if (!found) throw runtime::Error("Invalid Cast");
  return found;
}

// Last first, as the typed forms drain their arrays; a null array is left alone.
template <class I>
void drain(const Ref<DynArray>& array, void (*release)(I*)) {
  if (!array) return;
  while (!array->empty()) {
    const runtime::Dynamic last = std::move(array->back());
    array->pop_back();
    release(interfaceOf<I>(last.asObject()));
  }
}

}  // namespace

// By name the operations take objects of any class with the interface, and
// arrays of them, which they empty in place.
const runtime::ClassInfo& VxDestroyUtil::staticClass() {
  using BitmapRef = Ref<platform::display::BitmapData>;
  static const runtime::ClassInfo info("vorn.util.VxDestroyUtil", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .staticMethod("destroy",
                      [](const Ref<runtime::Object>& object) { destroyOne(interfaceOf<IVxDestroyable>(object)); })
        .staticMethod("destroyArray", [](const Ref<DynArray>& array) { drain<IVxDestroyable>(array, destroyOne); })
        .staticMethod("put", [](const Ref<runtime::Object>& object) { putOne(interfaceOf<IVxPooled>(object)); })
        .staticMethod("putArray", [](const Ref<DynArray>& array) { drain<IVxPooled>(array, putOne); })
        .method(VORN_OVERLOAD(VxDestroyUtil, dispose, BitmapRef(const BitmapRef&)));
  });
  return info;
}

}  // namespace vorn::util
