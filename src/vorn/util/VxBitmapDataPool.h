#pragma once
// A few spare bitmaps for code that needs scratch pixels again and again (the
// rotated pixel-exact overlap test): get hands out the newest pooled bitmap
// that is large enough, cleared where asked, or a new one; put keeps a bitmap
// and disposes the oldest once maxLength are kept.
//
// The pool owns the bitmaps it holds; a bitmap handed out belongs to the
// caller until it is put back, once.

#include <cstdint>
#include <optional>

#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Ref.h"
#include "vorn/util/vxbitmapdatapool/VxBitmapDataPoolNode.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::util {

class VxBitmapDataPool {
 public:
  using Node = vxbitmapdatapool::VxBitmapDataPoolNode;
  using BitmapData = platform::display::BitmapData;

  VxBitmapDataPool() = delete;

  static inline int32_t length = 0;  // bitmaps kept now
  static inline runtime::Ref<Node> _head;  // newest
  static inline runtime::Ref<Node> _tail;  // oldest
  static inline platform::geom::Rectangle _rect;

  // At least width x height (exactly, with exact) and of that transparency;
  // the area (0, 0, width, height) is filled with fill, or 0. Never null.
  static runtime::Ref<BitmapData> get(int32_t width, int32_t height, bool transparent = true,
                                      std::optional<uint32_t> fill = std::nullopt, bool exact = false);
  // A null bitmap is ignored; while maxLength is below 1 the bitmap is
  // disposed at once, since the pool can keep nothing.
  static void put(const runtime::Ref<BitmapData>& bitmap);
  static void clear();
  static int32_t get_maxLength() { return maxLength; }
  // Evicts at once what no longer fits; returns value.
  static int32_t set_maxLength(int32_t value);

  static const runtime::ClassInfo& staticClass();
  static void staticInit();

 private:
  static inline int32_t maxLength = 8;  // written through set_maxLength

  static void unlink(const runtime::Ref<Node>& node);
  static void evictTail();
};

}  // namespace vorn::util
