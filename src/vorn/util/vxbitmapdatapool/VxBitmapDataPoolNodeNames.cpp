#include "vorn/util/vxbitmapdatapool/VxBitmapDataPoolNode.h"

#include "runtime/Reflect.h"

namespace vorn::util::vxbitmapdatapool {

using runtime::Ref;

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
