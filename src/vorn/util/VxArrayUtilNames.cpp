#include "vorn/util/VxArrayUtil.h"

#include "runtime/Reflect.h"

namespace vorn::util {

// By name the operations work on the array given, in place, whatever its
// elements; each is registered under its own name and under the names of the
// C++ instances.
const runtime::ClassInfo& VxArrayUtil::staticClass() {
  using runtime::DynArray;
  using runtime::Dynamic;
  using runtime::Ref;
  static const runtime::ClassInfo info("vorn.util.VxArrayUtil", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxArrayUtil> b(c);
    const auto arrayGiven = runtime::required(0);
    auto setLengthByName = [](DynArray& array, int32_t length) { setLength(array, length); };
    // These hand the array given back, not a copy.
    auto fastSpliceByName = [](const Ref<DynArray>& array, const Dynamic& element) {
      fastSplice(*array, element);
      return array;
    };
    auto swapAndPopByName = [](const Ref<DynArray>& array, int32_t index) {
      // Typed callers keep to the contract; a by-name caller is told instead.
      if (index < 0 || static_cast<std::size_t>(index) >= array->size()) throw runtime::Error("Index out of range");
      swapAndPop(*array, index);
      return array;
    };
    const auto clearArrayByName = VORN_OVERLOAD(VxArrayUtil, clearArray, void(DynArray*, bool));
    b.staticMethod("setLength", setLengthByName, arrayGiven)
        .staticMethod("fastSplice", fastSpliceByName, arrayGiven)
        .staticMethod("swapAndPop", swapAndPopByName, arrayGiven)
        .method("clearArray", clearArrayByName);
    for (const char* name : {"setLength_Int", "setLength_vorn_system_replay_FrameRecord",
                             "setLength_vorn_input_keyboard_VxKey", "setLength_vorn_group_VxTypedGroup_T"})
      b.staticMethod(name, setLengthByName, arrayGiven);
    for (const char* name : {"fastSplice_vorn_text_VxTextFormat", "fastSplice_vorn_util_VxTimer",
                             "fastSplice_vorn_util_VxPath", "fastSplice_vorn_tweens_VxTween"})
      b.staticMethod(name, fastSpliceByName, arrayGiven);
    b.staticMethod("swapAndPop_fastSplice_T", swapAndPopByName, arrayGiven);
    for (const char* name :
         {"clearArray_vorn_util_VxTimer", "clearArray_vorn_util_VxPath", "clearArray_vorn_group_VxTypedGroup_T"})
      b.method(name, clearArrayByName);
  });
  return info;
}

}  // namespace vorn::util
