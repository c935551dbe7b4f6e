#include "vorn/util/loaders/TextureAtlasFrame.h"

#include "runtime/Reflect.h"

namespace vorn::util::loaders {

const runtime::ClassInfo& TextureAtlasFrame::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info(
      "vorn.util.loaders.TextureAtlasFrame", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<TextureAtlasFrame>(c)
            .var("name", &TextureAtlasFrame::name)
            // The rectangle is a value: by name it reads as a record of its four numbers.
            .accessors("frame",
                       [](TextureAtlasFrame& f) {
                         auto r = runtime::make<runtime::Record>();
                         r->set("x", Dynamic(f.frame.x));
                         r->set("y", Dynamic(f.frame.y));
                         r->set("width", Dynamic(f.frame.width));
                         r->set("height", Dynamic(f.frame.height));
                         return r;
                       })
            .var("rotated", &TextureAtlasFrame::rotated)
            .var("trimmed", &TextureAtlasFrame::trimmed)
            .var("sourceSize", &TextureAtlasFrame::sourceSize)
            .var("offset", &TextureAtlasFrame::offset)
            .var("additionalAngle", &TextureAtlasFrame::additionalAngle)
            .method("destroy", &TextureAtlasFrame::destroy)
            .creatable();
      });
  return info;
}

}  // namespace vorn::util::loaders
