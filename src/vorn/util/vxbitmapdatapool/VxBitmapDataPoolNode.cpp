#include "vorn/util/vxbitmapdatapool/VxBitmapDataPoolNode.h"

#include "runtime/Reflect.h"

namespace vorn::util::vxbitmapdatapool {

using runtime::Ref;

void VxBitmapDataPoolNode::init(const Ref<platform::display::BitmapData>& bmd_, const Ref<VxBitmapDataPoolNode>& prev_,
                                const Ref<VxBitmapDataPoolNode>& next_) {
  bmd = bmd_;
  prev = prev_;
  next = next_;
}

const runtime::ClassInfo& VxBitmapDataPoolNode::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util._VxBitmapDataPool.VxBitmapDataPoolNode", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxBitmapDataPoolNode>(c)
            .var("bmd", &VxBitmapDataPoolNode::bmd)
            .accessors(
                "prev", [](VxBitmapDataPoolNode& n) { return n.prev.lock(); },
                [](VxBitmapDataPoolNode& n, const Ref<VxBitmapDataPoolNode>& v) { n.prev = v; })
            .var("next", &VxBitmapDataPoolNode::next)
            .creatable();
      });
  return info;
}

}  // namespace vorn::util::vxbitmapdatapool
