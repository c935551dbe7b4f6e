/*
 * Describes the pool's list node for by-name access and creation, including its weak backward
 * link.
 */
#include "vorn/util/vxbitmapdatapool/VxBitmapDataPoolNode.h"

#include "runtime/Reflect.h"

namespace vorn::util::vxbitmapdatapool {

const runtime::ClassInfo& VxBitmapDataPoolNode::staticClass() {
  using runtime::Ref;
  static const runtime::ClassInfo info(
      "vorn.util._VxBitmapDataPool.VxBitmapDataPoolNode", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // prev is a weak pointer, so it needs accessors: reading locks it and gives null once that
        // node is gone, and writing stores it without keeping the node alive.
        runtime::ClassBuilder<VxBitmapDataPoolNode>(c)
            .var("bmd", &VxBitmapDataPoolNode::bmd)
            .accessors(
                "prev", [](VxBitmapDataPoolNode& n) { return n.prev.lock(); },
                [](VxBitmapDataPoolNode& n, const Ref<VxBitmapDataPoolNode>& v) { n.prev = v; })
            .var("next", &VxBitmapDataPoolNode::next)
            .creatable(VORN_INIT(VxBitmapDataPoolNode));
      });
  return info;
}

}  // namespace vorn::util::vxbitmapdatapool
