/*
 * Describes the tween manager to the runtime, so that its list and methods can be reached by name.
 * Besides the plain add, the add template is entered for a number of concrete tween classes, under
 * names spelled from their class paths. Those instances hand the tween on to the plain add, so
 * listing and starting work the same either way; they differ in the class they take and return.
 */
#include "vorn/tweens/VxTweenManager.h"

#include "runtime/Reflect.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/tweens/misc/AngleTween.h"
#include "vorn/tweens/misc/ColorTween.h"
#include "vorn/tweens/misc/NumTween.h"
#include "vorn/tweens/misc/VarTween.h"
#include "vorn/tweens/motion/CircularMotion.h"
#include "vorn/tweens/motion/CubicMotion.h"
#include "vorn/tweens/motion/LinearMotion.h"
#include "vorn/tweens/motion/LinearPath.h"
#include "vorn/tweens/motion/QuadMotion.h"
#include "vorn/tweens/motion/QuadPath.h"

namespace vorn::tweens {

using runtime::Ref;

namespace {

// The add of one tween class by name, the template's instance: a tween of
// another class is refused.
template <class T>
auto typedAdd() {
  // Spelling out T picks the template, so no cast is needed here. Its requires clause shuts out
  // VxTween itself, which goes through the plain add.
  return VORN_NAMED_(VxTweenManager, add, &VxTweenManager::add<T>);
}

}  // namespace

const runtime::ClassInfo& VxTweenManager::staticClass() {
  // A local static is built once, at the first call. The parent's info exists by then, because it
  // is an argument of the constructor.
  static const runtime::ClassInfo info(
      "vorn.tweens.VxTweenManager", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
        // Inside a member function the lambda may name private members as well. _finished is not
        // entered, so the scratch list of a step stays internal.
        runtime::ClassBuilder<VxTweenManager> b(c);
        b.accessors("_tweens", &VxTweenManager::_tweens)
            .method(VORN_METHOD(VxTweenManager, destroy))
            .method(VORN_METHOD(VxTweenManager, update))
            // The typed template add beside it keeps the overload from being
            // picked by its type alone: the cast names the plain one.
            .method(VORN_NAMED_(VxTweenManager, add,
                                static_cast<Ref<VxTween> (VxTweenManager::*)(const Ref<VxTween>&, bool)>(
                                    &VxTweenManager::add)))
            .method("add_vorn_tweens_motion_QuadPath", typedAdd<motion::QuadPath>())
            .method("add_vorn_tweens_motion_LinearPath", typedAdd<motion::LinearPath>())
            .method("add_vorn_tweens_motion_CircularMotion", typedAdd<motion::CircularMotion>())
            .method("add_vorn_tweens_motion_CubicMotion", typedAdd<motion::CubicMotion>())
            .method("add_vorn_tweens_motion_QuadMotion", typedAdd<motion::QuadMotion>())
            .method("add_vorn_tweens_motion_LinearMotion", typedAdd<motion::LinearMotion>())
            .method("add_vorn_tweens_misc_ColorTween", typedAdd<misc::ColorTween>())
            .method("add_vorn_tweens_misc_AngleTween", typedAdd<misc::AngleTween>())
            .method("add_vorn_tweens_misc_NumTween", typedAdd<misc::NumTween>())
            .method("add_vorn_tweens_misc_VarTween", typedAdd<misc::VarTween>())
            .method(VORN_METHOD(VxTweenManager, remove))
            .method(VORN_METHOD(VxTweenManager, clear))
            .creatable(VORN_INIT(VxTweenManager));
      });
  return info;
}

}  // namespace vorn::tweens
