#pragma once
// The draw pass of one camera as the game loop runs it, and the stage drawn
// into a frame, shared by the benchmarks that time the sprite path.

#include "platform/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/display/RenderList.h"
#include "platform/display/Stage.h"
#include "vorn/VxCamera.h"
#include "vorn/system/layer/TileSheetExt.h"

namespace bench {

// Clears the batches and fills the background, ready for members to draw.
inline void beginCameraDraw(vorn::VxCamera& camera) {
  vorn::system::layer::TileSheetExt::DRAWCALLS = 0;
  camera.clearDrawStack();
  camera.canvas->get_graphics()->clear();
  camera.fill(camera.bgColor & 0xFFFFFFu, camera.useBgAlphaBlending, (camera.bgColor >> 24) / 255.0);
}

// Hands the batches to the tile sheets and draws the effects.
inline void endCameraDraw(vorn::VxCamera& camera) {
  camera.render();
  camera.drawFX();
}

inline void rasteriseStage(platform::display::BitmapData& frame) {
  auto stage = platform::Lib::stage();
  platform::display::RenderList::renderStage(stage, stage->get_color(), frame);
}

}  // namespace bench
