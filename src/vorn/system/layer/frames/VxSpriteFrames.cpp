/*
 * Keeps frames both by number and by name, with addFrame filling the two containers together.
 */
#include "vorn/system/layer/frames/VxSpriteFrames.h"

#include "runtime/Reflect.h"

namespace vorn::system::layer::frames {

void VxSpriteFrames::init(const std::string& name_) {
  name = name_;
  frames = std::make_shared<FrameList>();
  framesHash = std::make_shared<FrameMap>();
}

void VxSpriteFrames::addFrame(const runtime::Ref<VxFrame>& frame) {
  // Adding two frames named "a" gives two list entries but one name entry, so the sizes can
  // differ. The key is the name at this moment; renaming the frame later does not move it.
  frames->push_back(frame);
  (*framesHash)[frame->name] = frame;
}

void VxSpriteFrames::destroy() {
  // Drops the references without destroying the frames, and addFrame must not be called until init
  // makes new containers.
  frames = nullptr;
  framesHash = nullptr;
  name.clear();
}

}  // namespace vorn::system::layer::frames
