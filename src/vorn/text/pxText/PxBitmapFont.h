#pragma once
// Stand-in for the bitmap font store: only the clear that state switches and
// resets call, over a store that holds no fonts.

namespace vorn::text::pxText {

class PxBitmapFont {
 public:
  static void clearStorage() {}
};

}  // namespace vorn::text::pxText
