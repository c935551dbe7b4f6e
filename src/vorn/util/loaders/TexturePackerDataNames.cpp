/*
 * Describes the atlas class for by-name access. The ClassInfo is built on the first staticClass
 * call and shared by later ones.
 */
#include "vorn/util/loaders/TexturePackerData.h"

#include "runtime/Reflect.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/loaders/TextureAtlasFrame.h"

namespace vorn::util::loaders {

const runtime::ClassInfo& TexturePackerData::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util.loaders.TexturePackerData", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // frames has a getter but no setter. It returns a copy of the list, empty once destroy has
        // nulled it, so adding to the result does not change the atlas.
        runtime::ClassBuilder<TexturePackerData>(c)
            .accessors("frames", [](TexturePackerData& d) { return d.frames ? *d.frames : FrameList(); })
            .var("assetName", &TexturePackerData::assetName)
            .var("description", &TexturePackerData::description)
            .var("asset", &TexturePackerData::asset)
            .method(VORN_METHOD(TexturePackerData, parseData))
            .method(VORN_METHOD(TexturePackerData, destroy));
      });
  return info;
}

}  // namespace vorn::util::loaders
