#include "vorn/system/layer/frames/VxSpriteFrames.h"

#include "runtime/Reflect.h"

namespace vorn::system::layer::frames {

void VxSpriteFrames::init(const std::string& name_) {
  name = name_;
  frames = std::make_shared<FrameList>();
  framesHash = std::make_shared<FrameMap>();
}

void VxSpriteFrames::addFrame(const runtime::Ref<VxFrame>& frame) {
  frames->push_back(frame);
  (*framesHash)[frame->name] = frame;
}

void VxSpriteFrames::destroy() {
  frames = nullptr;
  framesHash = nullptr;
  name.clear();
}

const runtime::ClassInfo& VxSpriteFrames::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.layer.frames.VxSpriteFrames", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxSpriteFrames>(c)
            .accessors("frames",
                       [](VxSpriteFrames& s) {
                         if (!s.frames) return runtime::Dynamic();
                         return runtime::toDynamic(*s.frames);
                       })
            .accessors("framesHash",
                       [](VxSpriteFrames& s) {
                         if (!s.framesHash) return runtime::Dynamic();
                         auto record = runtime::make<runtime::Record>();
                         for (const auto& [key, frame] : *s.framesHash) record->set(key, runtime::Dynamic(frame));
                         return runtime::Dynamic(record);
                       })
            .var("name", &VxSpriteFrames::name)
            .method("addFrame",
                    [](VxSpriteFrames& s, const runtime::CallArgs& a) {
                      s.addFrame(a.require<VxFrame>(0));
                      return runtime::Dynamic();
                    })
            .method("destroy", &VxSpriteFrames::destroy);
      });
  return info;
}

}  // namespace vorn::system::layer::frames
