/*
 * Makes the gradient functions callable by name and converts their matrix result into a dynamic
 * record. The ToDynamic specialization has to stand before staticClass, since registering
 * createGradientMatrix uses it.
 */
#include "vorn/util/VxGradient.h"

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/util/GeomRecord.h"

// By name the gradient matrix is a record of the matrix (a record too) and
// the lists alpha and ratio.
template <>
struct runtime::ToDynamic<vorn::util::VxGradient::GradientMatrix> {
  // Each call builds a new record, so setting a key on it does not alter the struct it came from.
  static Dynamic convert(const vorn::util::VxGradient::GradientMatrix& m) {
    auto record = make<Record>();
    record->set("matrix", toDynamic(m.matrix));
    record->set("alpha", toDynamic(m.alpha));
    record->set("ratio", toDynamic(m.ratio));
    return Dynamic(record);
  }
};

namespace vorn::util {

const runtime::ClassInfo& VxGradient::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxGradient", nullptr, [](runtime::ClassInfo& c) {
    // The class has no instances, its constructor being deleted, so only static functions are
    // registered, with no base and nothing creatable.
    runtime::ClassBuilder<runtime::Object>(c)
        .method(VORN_METHOD(VxGradient, createGradientMatrix))
        .method(VORN_METHOD(VxGradient, createGradientArray))
        .method(VORN_METHOD(VxGradient, createGradientBitmapData))
        .method(VORN_METHOD(VxGradient, createGradientVxSprite))
        .method(VORN_METHOD(VxGradient, overlayGradientOnVxSprite))
        .method(VORN_METHOD(VxGradient, overlayGradientOnBitmapData));
  });
  return info;
}

}  // namespace vorn::util
