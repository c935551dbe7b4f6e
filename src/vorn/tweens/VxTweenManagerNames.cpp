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

// The by-name instance of add for one tween class: another class is an error.
template <class T>
runtime::Dynamic addAs(VxTweenManager& manager, const runtime::CallArgs& a) {
  if (!a.has(0)) return runtime::Dynamic();
  return runtime::Dynamic(manager.add(a.require<T>(0), a.boolean(1)));
}

}  // namespace

const runtime::ClassInfo& VxTweenManager::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.tweens.VxTweenManager", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxTweenManager> b(c);
        b.accessors("_tweens", [](VxTweenManager& m) { return runtime::toDynamic(m._tweens); })
            .method(VORN_METHOD(VxTweenManager, destroy))
            .method(VORN_METHOD(VxTweenManager, update))
            // The typed template add beside it keeps the overload from being
            // picked by its type alone: the cast names the plain one.
            .method(VORN_NAMED_(VxTweenManager, add,
                                static_cast<Ref<VxTween> (VxTweenManager::*)(const Ref<VxTween>&, bool)>(
                                    &VxTweenManager::add)))
            .method("add_vorn_tweens_motion_QuadPath", addAs<motion::QuadPath>)
            .method("add_vorn_tweens_motion_LinearPath", addAs<motion::LinearPath>)
            .method("add_vorn_tweens_motion_CircularMotion", addAs<motion::CircularMotion>)
            .method("add_vorn_tweens_motion_CubicMotion", addAs<motion::CubicMotion>)
            .method("add_vorn_tweens_motion_QuadMotion", addAs<motion::QuadMotion>)
            .method("add_vorn_tweens_motion_LinearMotion", addAs<motion::LinearMotion>)
            .method("add_vorn_tweens_misc_ColorTween", addAs<misc::ColorTween>)
            .method("add_vorn_tweens_misc_AngleTween", addAs<misc::AngleTween>)
            .method("add_vorn_tweens_misc_NumTween", addAs<misc::NumTween>)
            .method("add_vorn_tweens_misc_VarTween", addAs<misc::VarTween>)
            .method(VORN_METHOD(VxTweenManager, remove))
            .method(VORN_METHOD(VxTweenManager, clear))
            .creatable(VORN_INIT(VxTweenManager));
      });
  return info;
}

}  // namespace vorn::tweens
