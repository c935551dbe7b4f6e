#include "vorn/util/VxArrayUtil.h"

#include "runtime/Reflect.h"
#include "vorn/util/VxDestroyUtil.h"

namespace vorn::util {

using runtime::CallArgs;
using runtime::DynArray;
using runtime::Dynamic;

namespace {

DynArray& arrayArg(const CallArgs& a) { return a.requireArray(0); }

Dynamic setLengthByName(const CallArgs& a) {
  VxArrayUtil::setLength(arrayArg(a), a.integer(1));
  return Dynamic();
}

Dynamic fastSpliceByName(const CallArgs& a) {
  VxArrayUtil::fastSplice(arrayArg(a), a[1]);
  return a[0];
}

Dynamic swapAndPopByName(const CallArgs& a) {
  DynArray& array = arrayArg(a);
  int32_t index = a.integer(1);
  // Typed callers keep to the contract; a by-name caller is told instead.
  if (index < 0 || static_cast<std::size_t>(index) >= array.size()) throw runtime::Error("Index out of range");
  VxArrayUtil::swapAndPop(array, index);
  return a[0];
}

Dynamic clearArrayByName(const CallArgs& a) {
  VxArrayUtil::clearArray(a[0].asArray().get(), a.boolean(1));
  return Dynamic();
}

}  // namespace

const runtime::ClassInfo& VxArrayUtil::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxArrayUtil", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxArrayUtil> b(c);
    // Each operation under its own name, on any array, and once per element
    // type under the names of its instances.
    b.staticMethod("setLength", setLengthByName)
        .staticMethod("fastSplice", fastSpliceByName)
        .staticMethod("swapAndPop", swapAndPopByName)
        .staticMethod("clearArray", clearArrayByName);
    for (const char* name : {"setLength_Int", "setLength_vorn_system_replay_FrameRecord",
                             "setLength_vorn_input_keyboard_VxKey", "setLength_vorn_group_VxTypedGroup_T"})
      b.staticMethod(name, setLengthByName);
    for (const char* name : {"fastSplice_vorn_text_VxTextFormat", "fastSplice_vorn_util_VxTimer",
                             "fastSplice_vorn_util_VxPath", "fastSplice_vorn_tweens_VxTween"})
      b.staticMethod(name, fastSpliceByName);
    b.staticMethod("swapAndPop_fastSplice_T", swapAndPopByName);
    for (const char* name :
         {"clearArray_vorn_util_VxTimer", "clearArray_vorn_util_VxPath", "clearArray_vorn_group_VxTypedGroup_T"})
      b.staticMethod(name, clearArrayByName);
  });
  return info;
}

}  // namespace vorn::util
