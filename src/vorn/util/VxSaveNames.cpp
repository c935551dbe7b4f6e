#include "vorn/util/VxSave.h"

#include "platform/storage/SharedObject.h"
#include "platform/storage/StorageError.h"
#include "runtime/Entry.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::util {

using platform::storage::SharedObject;
using platform::storage::SharedObjectFlushStatus;
using platform::storage::StorageError;

const runtime::ClassInfo& VxSave::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  // A function value by name becomes the completion callback.
  auto completion = [](const Dynamic& value) -> Completion {
    runtime::Ref<runtime::Function> fn = value.asFunction();
    if (!fn) return nullptr;
    return [fn](bool ok) { fn->call({Dynamic(ok)}); };
  };
  static const runtime::ClassInfo info("vorn.util.VxSave", &Object::staticClass(), [=](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxSave>(c)
        .var("data", &VxSave::data)
        .accessors(
            "name", [](VxSave& s) { return s.name.empty() ? Dynamic() : Dynamic(s.name); },
            [](VxSave& s, const Dynamic& v) { s.name = runtime::castDynamic<std::string>(v); })
        .var("_sharedObject", &VxSave::_sharedObject)
        .accessors(
            "_onComplete", [](VxSave& s) { return runtime::functionValue(s._onComplete); },
            [](VxSave& s, const Dynamic& v) { s._onComplete = runtime::callbackOf<void(bool)>(v); })
        .var("_closeRequested", &VxSave::_closeRequested)
        .staticProp("SUCCESS", [] { return Dynamic(SUCCESS); })
        .staticProp("PENDING", [] { return Dynamic(PENDING); })
        .staticProp("ERROR", [] { return Dynamic(ERROR); })
        .method("destroy", &VxSave::destroy)
        .method("bind", [](VxSave& s, const CallArgs& a) { return Dynamic(s.bind(a.str(0))); })
        .method("close",
                [=](VxSave& s, const CallArgs& a) { return Dynamic(s.close(a.integer(0), completion(a[1]))); })
        .method("flush",
                [=](VxSave& s, const CallArgs& a) { return Dynamic(s.flush(a.integer(0), completion(a[1]))); })
        .method("erase", &VxSave::erase)
        .method("onDone", [](VxSave& s, const CallArgs& a) { return Dynamic(s.onDone(a.integer(0))); })
        .method("checkBinding", &VxSave::checkBinding)
        .creatable();
  });
  return info;
}

}  // namespace vorn::util
