/*
 * Describes the frame collection to the reflection runtime, presenting its list and its name index
 * as dynamic values.
 */
#include "vorn/system/layer/frames/VxSpriteFrames.h"

#include "runtime/Reflect.h"

namespace vorn::system::layer::frames {

const runtime::ClassInfo& VxSpriteFrames::staticClass() {
  using runtime::required;
  static const runtime::ClassInfo info(
      "vorn.system.layer.frames.VxSpriteFrames", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxSpriteFrames>(c)
            .accessors("frames",
                       [](VxSpriteFrames& s) {
                         // After destroy the container is null, so this check must come before the
                         // dereference below.
                         if (!s.frames) return runtime::Dynamic();
                         return runtime::toDynamic(*s.frames);
                       })
            .accessors("framesHash",
                       [](VxSpriteFrames& s) {
                         if (!s.framesHash) return runtime::Dynamic();
                         // The map is turned into a new record on each read. Adding a key to that
                         // record does not add a frame to the collection, but its values refer to
                         // the same frame objects. Keys are set in sorted order, not in the order
                         // the frames were added.
                         auto record = runtime::make<runtime::Record>();
                         for (const auto& [key, frame] : *s.framesHash) record->set(key, runtime::Dynamic(frame));
                         return runtime::Dynamic(record);
                       })
            .var("name", &VxSpriteFrames::name)
            .method(VORN_METHOD(VxSpriteFrames, addFrame), required(0))
            .method(VORN_METHOD(VxSpriteFrames, destroy));
      });
  return info;
}

}  // namespace vorn::system::layer::frames
