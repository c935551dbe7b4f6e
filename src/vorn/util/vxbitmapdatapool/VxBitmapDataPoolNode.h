#pragma once
// One node of the bitmap pool's list: the bitmap and its two neighbours. The
// link towards the head is weak, so the list holds no cycle.

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"
#include "runtime/Ref.h"

namespace vorn::util::vxbitmapdatapool {

class VxBitmapDataPoolNode : public runtime::Object {
  VORN_CLASS()
 public:
  runtime::Ref<platform::display::BitmapData> bmd;
  std::weak_ptr<VxBitmapDataPoolNode> prev;  // towards the head
  runtime::Ref<VxBitmapDataPoolNode> next;   // towards the tail

  void init(const runtime::Ref<platform::display::BitmapData>& bmd = nullptr,
            const runtime::Ref<VxBitmapDataPoolNode>& prev = nullptr,
            const runtime::Ref<VxBitmapDataPoolNode>& next = nullptr);
};

}  // namespace vorn::util::vxbitmapdatapool
