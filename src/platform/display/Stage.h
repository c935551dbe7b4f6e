#pragma once
// The root of the drawn tree: Lib::current() is its child 0, anything added to
// the stage directly is drawn above it. Made by Lib::create.
//
// stageWidth/stageHeight are the drawable size (each at least 1; a minimised
// window keeps its last size) and change only when the frame loop processes a
// size change. Setting displayState
// records it at once and asks the backend to switch; the size change arrives
// later as an OS event.

#include <cstdint>

#include "platform/Ref.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageDisplayState.h"
#include "platform/display/StageScaleMode.h"

namespace platform::display {

class Stage : public DisplayObjectContainer {
 public:
  void init(int32_t width, int32_t height, double frameRate, uint32_t color);

  Ref<Stage> get_stage() override { return self<Stage>(); }

  int32_t get_stageWidth() const { return width_; }
  int32_t get_stageHeight() const { return height_; }

  double get_frameRate() const { return frameRate_; }
  // Clamped to [1, 1000]; non-finite values are ignored.
  void set_frameRate(double value);

  StageDisplayState get_displayState() const { return displayState_; }
  void set_displayState(StageDisplayState value);

  StageScaleMode get_scaleMode() const { return scaleMode_; }
  void set_scaleMode(StageScaleMode value) { scaleMode_ = value; }
  StageAlign get_align() const { return align_; }
  void set_align(StageAlign value) { align_ = value; }

  // The background, 0xRRGGBB (always opaque).
  uint32_t get_color() const { return color_; }
  void set_color(uint32_t value) { color_ = value & 0xFFFFFFu; }

  // Internal, for the frame loop: a size change from the window (one with a
  // side below 1 is ignored). Returns whether the size changed; dispatches nothing.
  bool applySize(int32_t width, int32_t height);
  // Internal: the window reports its real display state; recorded without
  // asking the backend again.
  void followDisplayState(StageDisplayState value) { displayState_ = value; }

  // The pointer's last position in stage pixels, (0, 0) until it first moves.
  geom::Point pointer() const { return pointer_; }
  // Internal, for the frame loop: the pointer moved.
  void notePointer(double x, double y) { pointer_ = geom::Point{x, y}; }

 private:
  int32_t width_ = 1;
  int32_t height_ = 1;
  double frameRate_ = 30;
  uint32_t color_ = 0;
  StageDisplayState displayState_ = StageDisplayState::NORMAL;
  StageScaleMode scaleMode_ = StageScaleMode::NO_SCALE;
  StageAlign align_ = StageAlign::TOP_LEFT;
  geom::Point pointer_;
};

}  // namespace platform::display
