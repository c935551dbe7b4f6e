/*
 * Registers the text operations under "vorn.util.VxStringUtil", so that they can be found and
 * called by name with dynamic values.
 */
#include "vorn/util/VxStringUtil.h"

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "vorn/util/LabelValuePair.h"

namespace vorn::util {

// The info is built on the first call, which VxStringUtil::staticInit makes for its effect alone.
const runtime::ClassInfo& VxStringUtil::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxStringUtil", nullptr, [](runtime::ClassInfo& c) {
    // The builder works on runtime::Object and adds no way to create instances, in keeping with
    // the deleted constructor. An operation added to the class can be reached by name only once it
    // is listed here too.
    runtime::ClassBuilder<runtime::Object>(c)
        .method(VORN_METHOD(VxStringUtil, formatTicks))
        .method(VORN_METHOD(VxStringUtil, formatTime))
        .method(VORN_METHOD(VxStringUtil, formatArray))
        .method(VORN_METHOD(VxStringUtil, formatStringMap))
        .method(VORN_METHOD(VxStringUtil, formatMoney))
        .method(VORN_METHOD(VxStringUtil, formatBytes))
        .method(VORN_METHOD(VxStringUtil, filterDigits))
        .method(VORN_METHOD(VxStringUtil, htmlFormat))
        .method(VORN_METHOD(VxStringUtil, getDomain))
        .method(VORN_METHOD(VxStringUtil, sameClassName))
        .method(VORN_METHOD(VxStringUtil, toIntArray))
        .method(VORN_METHOD(VxStringUtil, toFloatArray))
        .method(VORN_METHOD(VxStringUtil, arrayToCSV))
        .method(VORN_METHOD(VxStringUtil, bitmapToCSV))
        .method(VORN_METHOD(VxStringUtil, imageToCSV))
        .method(VORN_METHOD(VxStringUtil, getDebugString));
  });
  return info;
}

}  // namespace vorn::util
