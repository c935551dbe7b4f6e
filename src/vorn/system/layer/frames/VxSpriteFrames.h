#pragma once
// A named, ordered frame collection with a name index. The registry that
// made it owns the frames; the collection only refers to them.

#include <string>
#include <map>
#include <vector>

#include "runtime/Object.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::system::layer::frames {

class VxSpriteFrames : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using FrameList = std::vector<runtime::Ref<VxFrame>>;
  using FrameMap = std::map<std::string, runtime::Ref<VxFrame>>;

  runtime::Ref<FrameList> frames;     // index = frame number; null after destroy
  runtime::Ref<FrameMap> framesHash;  // by name; a later frame of the same name wins
  std::string name;                   // key in the registry

  void init(const std::string& name);

  virtual void addFrame(const runtime::Ref<VxFrame>& frame);
  void destroy() override;
};

}  // namespace vorn::system::layer::frames
