#pragma once
// Stand-in for the bitmap font store until the text subsystem lands: the
// clear that state switches and resets call, over a store that is still empty.

namespace vorn::text::pxText {

class PxBitmapFont {
 public:
  static void clearStorage() {}
};

}  // namespace vorn::text::pxText
