#pragma once
// A still sprite that fills a rectangle with tiles picked at random from a
// tile graphic, leaving a share of the cells empty. The tiles are stamped once
// into the block's own pixels, so it costs one quad a frame however many
// tiles it shows; it has no grid and collides as one box.

#include <cstdint>

#include "runtime/Dynamic.h"
#include "vorn/VxSprite.h"

namespace vorn::tile {

class VxTileblock : public VxSprite {
  VORN_CLASS()
 public:
  // The block owns a blank, transparent graphic of its size.
  void init(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);

  // Grows the block to whole tiles and stamps a random frame of the graphic
  // into each cell, or leaves it empty with the odds empties / (frames +
  // empties). A tile size of 0 lets the graphic choose; a null graphic changes
  // nothing.
  virtual runtime::Ref<VxTileblock> loadTiles(const runtime::Dynamic& tileGraphic, int32_t tileWidth = 0,
                                              int32_t tileHeight = 0, int32_t empties = 0);
};

}  // namespace vorn::tile
