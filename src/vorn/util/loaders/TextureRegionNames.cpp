/*
 * Describes the region class for by-name access, with its two references as variables and its two
 * methods.
 */
#include "vorn/util/loaders/TextureRegion.h"

#include "runtime/Reflect.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::util::loaders {

const runtime::ClassInfo& TextureRegion::staticClass() {
  // A function-local static is initialised once, so each call returns the same object.
  static const runtime::ClassInfo info(
      "vorn.util.loaders.TextureRegion", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<TextureRegion>(c)
            .var("data", &TextureRegion::data)
            .var("region", &TextureRegion::region)
            .method(VORN_METHOD(TextureRegion, clone))
            .method(VORN_METHOD(TextureRegion, destroy));
      });
  return info;
}

}  // namespace vorn::util::loaders
