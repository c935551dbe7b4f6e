#include "vorn/util/VxDestroyUtil.h"

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"

namespace vorn::util {

namespace {

// Argument 0 as the interface; null stays null, an object without it is refused.
template <class I>
I* interfaceArg(const runtime::CallArgs& a) {
  runtime::Ref<runtime::Object> object = a.obj<runtime::Object>(0);
  if (!object) return nullptr;
  auto* found = dynamic_cast<I*>(object.get());
  if (!found) throw runtime::Error("Invalid Cast");
  return found;
}

// Last first, as the typed forms drain their arrays.
template <class I>
void drainByName(const runtime::CallArgs& a, void (*release)(I*)) {
  if (!a.has(0)) return;
  runtime::DynArray& array = a.requireArray(0);
  while (!array.empty()) {
    runtime::DynArray last{std::move(array.back())};
    array.pop_back();
    release(interfaceArg<I>(runtime::CallArgs(last)));
  }
}

}  // namespace

const runtime::ClassInfo& VxDestroyUtil::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.util.VxDestroyUtil", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .staticMethod("destroy",
                      [](const CallArgs& a) {
                        destroyOne(interfaceArg<IVxDestroyable>(a));
                        return Dynamic();
                      })
        .staticMethod("destroyArray",
                      [](const CallArgs& a) {
                        drainByName<IVxDestroyable>(a, destroyOne);
                        return Dynamic();
                      })
        .staticMethod("put",
                      [](const CallArgs& a) {
                        putOne(interfaceArg<IVxPooled>(a));
                        return Dynamic();
                      })
        .staticMethod("putArray",
                      [](const CallArgs& a) {
                        drainByName<IVxPooled>(a, putOne);
                        return Dynamic();
                      })
        .staticMethod("dispose", [](const CallArgs& a) {
          dispose(a.obj<platform::display::BitmapData>(0));
          return Dynamic();
        });
  });
  return info;
}

}  // namespace vorn::util
