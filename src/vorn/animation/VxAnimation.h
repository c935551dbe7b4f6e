#pragma once
// A named list of sprite frame numbers played at a frame rate, looped or once.
// The list is shared with whoever handed it in (the game's arrays, clones), so
// appending through one holder extends it for all.

#include <cstdint>
#include <string>
#include <vector>

#include "vorn/animation/VxBaseAnimation.h"

namespace vorn::animation {

class VxAnimation : public VxBaseAnimation {
  VORN_CLASS()
 public:
  using FrameList = std::vector<int32_t>;

  double delay = 0;       // seconds per frame; 0 for no frame rate
  bool finished = true;
  bool paused = true;
  bool looped = true;
  runtime::Ref<FrameList> _frames;
  double _frameTimer = 0;

  // A new animation is finished and paused until play. A null list is taken
  // as an empty one.
  void init(const runtime::Ref<VxAnimationController>& parent, const std::string& name,
            runtime::Ref<FrameList> frames, int32_t frameRate = 0, bool looped = true);

  void destroy() override;
  void update() override;
  runtime::Ref<VxBaseAnimation> clone(const runtime::Ref<VxAnimationController>& parent) override;

  // Without force a looped or unfinished animation continues where it is; a
  // negative start position picks a random one.
  virtual void play(bool force = false, int32_t frame = 0);
  virtual void restart();
  virtual void stop();
  virtual int32_t set_frameRate(int32_t value);
  virtual int32_t set_curFrame(int32_t frame);
  virtual int32_t get_numFrames() const;
  int32_t get_frameRate() const { return frameRate; }
  int32_t get_curFrame() const { return curFrame; }

 protected:
  // Written only through their setters, which subclasses override, or by the
  // class and its subclasses.
  int32_t frameRate = 0;
  int32_t curFrame = 0;  // position in _frames
};

}  // namespace vorn::animation
