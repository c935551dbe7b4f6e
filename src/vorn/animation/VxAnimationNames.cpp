/*
 * Publishes an animation's playback state and methods by name, on top of what the base class
 * already registers. Writes to frameRate and curFrame go through their setters, while the timer
 * and the state flags are bound as plain variables.
 */
#include "vorn/animation/VxAnimation.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/math/VxRandom.h"

namespace vorn::animation {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& VxAnimation::staticClass() {
  // The base class is passed as the parent, so name, parent, curIndex, update, destroy and clone
  // are registered there and not repeated here.
  static const runtime::ClassInfo info(
      "vorn.animation.VxAnimation", &VxBaseAnimation::staticClass(), [](runtime::ClassInfo& c) {
        // Writing delay directly leaves frameRate as it was, since only the frameRate entry runs
        // set_frameRate. numFrames has no setter. A missing frame list reads as an empty one, so
        // callers need no null check.
        runtime::ClassBuilder<VxAnimation>(c)
            .prop("frameRate", &VxAnimation::frameRate, &VxAnimation::set_frameRate)
            .prop("curFrame", &VxAnimation::curFrame, &VxAnimation::set_curFrame)
            .accessors("numFrames", &VxAnimation::get_numFrames)
            .var("delay", &VxAnimation::delay)
            .var("finished", &VxAnimation::finished)
            .var("paused", &VxAnimation::paused)
            .var("looped", &VxAnimation::looped)
            // By name the list reads as a copy and a write installs a new list.
            .accessors(
                "_frames", [](VxAnimation& a) { return a._frames ? *a._frames : FrameList(); },
                [](VxAnimation& a, const FrameList& v) { a._frames = std::make_shared<FrameList>(v); })
            .var("_frameTimer", &VxAnimation::_frameTimer)
            .method(VORN_METHOD(VxAnimation, play))
            .method(VORN_METHOD(VxAnimation, restart))
            .method(VORN_METHOD(VxAnimation, stop))
            .method(VORN_METHOD(VxAnimation, set_frameRate))
            .method(VORN_METHOD(VxAnimation, set_curFrame))
            .method(VORN_METHOD(VxAnimation, get_numFrames));
      });
  return info;
}

}  // namespace vorn::animation
