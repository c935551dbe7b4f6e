/*
 * Fills a node's bitmap and links. The neighbours' own links are not touched, so the caller must
 * set those.
 */
#include "vorn/util/vxbitmapdatapool/VxBitmapDataPoolNode.h"

namespace vorn::util::vxbitmapdatapool {

using runtime::Ref;

void VxBitmapDataPoolNode::init(const Ref<platform::display::BitmapData>& bmd_, const Ref<VxBitmapDataPoolNode>& prev_,
                                const Ref<VxBitmapDataPoolNode>& next_) {
  bmd = bmd_;
  prev = prev_;
  next = next_;
}

}  // namespace vorn::util::vxbitmapdatapool
