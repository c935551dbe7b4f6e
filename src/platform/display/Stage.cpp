#include "platform/display/Stage.h"

#include <cmath>

#include "platform/Context.h"
#include "platform/backend/Backend.h"

namespace platform::display {

void Stage::init(int32_t width, int32_t height, double frameRate, uint32_t color) {
  DisplayObjectContainer::init();
  applySize(width, height);
  set_frameRate(frameRate);
  set_color(color);
}

void Stage::set_frameRate(double value) {
  if (!std::isfinite(value)) return;
  frameRate_ = value < 1 ? 1 : value > 1000 ? 1000 : value;
}

void Stage::set_displayState(StageDisplayState value) {
  if (value == displayState_) return;
  displayState_ = value;
  if (Context::hasBackend()) Context::backend().setDisplayState(value);
}

bool Stage::applySize(int32_t width, int32_t height) {
  // A minimised window may report 0 by 0: the stage keeps its last size, so
  // nothing that divides by it (the game's scale) ever sees 0.
  if (width < 1 || height < 1) return false;
  if (width == width_ && height == height_) return false;
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace platform::display
