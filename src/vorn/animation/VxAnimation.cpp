#include "vorn/animation/VxAnimation.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/math/VxRandom.h"

namespace vorn::animation {

using runtime::Dynamic;
using runtime::Ref;

void VxAnimation::init(const Ref<VxAnimationController>& owner, const std::string& animName, Ref<FrameList> frames,
                       int32_t rate, bool loop) {
  VxBaseAnimation::init(owner, animName);
  set_frameRate(rate);
  _frames = frames ? std::move(frames) : std::make_shared<FrameList>();
  looped = loop;
}

void VxAnimation::destroy() {
  _frames = nullptr;
  name.clear();
  VxBaseAnimation::destroy();
}

int32_t VxAnimation::get_numFrames() const { return _frames ? static_cast<int32_t>(_frames->size()) : 0; }

int32_t VxAnimation::set_frameRate(int32_t value) {
  delay = 0;
  frameRate = value;
  if (value > 0) delay = 1.0 / value;
  return value;
}

int32_t VxAnimation::set_curFrame(int32_t frame) {
  const int32_t count = get_numFrames();
  if (frame < 0) {
    curFrame = math::VxRandom::int_(0, count - 1);
  } else if (looped || frame < count) {
    // A looped animation keeps any position; it wraps only when stepping off its last frame.
    curFrame = frame;
  } else {
    finished = true;
    curFrame = count - 1;
  }
  const bool inList = curFrame >= 0 && curFrame < count;
  set_curIndex(inList ? (*_frames)[static_cast<std::size_t>(curFrame)] : 0);
  return frame;
}

void VxAnimation::play(bool force, int32_t frame) {
  if (!force && (looped || !finished)) {
    finished = false;
    paused = false;
    set_curFrame(curFrame);
    return;
  }
  const int32_t count = get_numFrames();
  paused = false;
  _frameTimer = 0;
  finished = delay <= 0 || frame == count - 1;
  if (frame < 0)
    set_curFrame(math::VxRandom::int_(0, count - 1));
  else if (frame < count)
    set_curFrame(frame);
  else
    set_curFrame(0);
}

void VxAnimation::restart() { play(true, 0); }

void VxAnimation::stop() {
  finished = true;
  paused = true;
}

void VxAnimation::update() {
  if (!(delay > 0) || !(looped || !finished) || paused) return;
  _frameTimer += VxG::elapsed;
  // Several frames may pass in one step; a once-only animation that ends
  // mid-loop keeps re-applying its last position. The delay is read again:
  // a frame callback that clears the frame rate must not leave us spinning.
  while (delay > 0 && _frameTimer > delay) {
    _frameTimer -= delay;
    if (looped && curFrame == get_numFrames() - 1)
      set_curFrame(0);
    else
      set_curFrame(curFrame + 1);
  }
}

Ref<VxBaseAnimation> VxAnimation::clone(const Ref<VxAnimationController>& owner) {
  return runtime::make<VxAnimation>(owner, name, _frames, frameRate, looped);
}

}  // namespace vorn::animation
