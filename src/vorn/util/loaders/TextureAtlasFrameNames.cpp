/*
 * Registers the atlas frame's fields, its destroy method and its init for use by name, in a
 * descriptor constructed once and shared by later calls.
 */
#include "vorn/util/loaders/TextureAtlasFrame.h"

#include "runtime/Reflect.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::util::loaders {

const runtime::ClassInfo& TextureAtlasFrame::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util.loaders.TextureAtlasFrame", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // frame has a getter and no setter, and the getter returns a copy: changing what was read
        // by name leaves the stored rectangle as it was.
        runtime::ClassBuilder<TextureAtlasFrame>(c)
            .var("name", &TextureAtlasFrame::name)
            // The rectangle is a value: by name it reads as a record of its four numbers.
            .accessors("frame", [](TextureAtlasFrame& f) { return f.frame; })
            .var("rotated", &TextureAtlasFrame::rotated)
            .var("trimmed", &TextureAtlasFrame::trimmed)
            .var("sourceSize", &TextureAtlasFrame::sourceSize)
            .var("offset", &TextureAtlasFrame::offset)
            .var("additionalAngle", &TextureAtlasFrame::additionalAngle)
            .method(VORN_METHOD(TextureAtlasFrame, destroy))
            .creatable(VORN_INIT(TextureAtlasFrame));
      });
  return info;
}

}  // namespace vorn::util::loaders
