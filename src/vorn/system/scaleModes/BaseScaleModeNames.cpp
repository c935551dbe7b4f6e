/*
 * Describes the stretching scale mode to reflection, built on the first call to staticClass and
 * shared afterwards. The measuring steps are listed one by one beside onMeasure, which runs them
 * in order, so each can also be called by name.
 */
#include "vorn/system/scaleModes/BaseScaleMode.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/math/VxPoint.h"
#include <cmath>

namespace vorn::system::scaleModes {

using math::VxPoint;
using runtime::Ref;

const runtime::ClassInfo& BaseScaleMode::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.scaleModes.BaseScaleMode", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // zoom is registered as a static variable because one point serves every mode, while the
        // four other points belong to each instance. init and staticInit are not listed.
        runtime::ClassBuilder<BaseScaleMode>(c)
            .var("deviceSize", &BaseScaleMode::deviceSize)
            .var("gameSize", &BaseScaleMode::gameSize)
            .var("scale", &BaseScaleMode::scale)
            .var("offset", &BaseScaleMode::offset)
            .staticVar("zoom", &BaseScaleMode::zoom)
            .method(VORN_METHOD(BaseScaleMode, onMeasure))
            .method(VORN_METHOD(BaseScaleMode, updateGameSize))
            .method(VORN_METHOD(BaseScaleMode, updateDeviceSize))
            .method(VORN_METHOD(BaseScaleMode, updateScaleOffset))
            .method(VORN_METHOD(BaseScaleMode, updateGameScale))
            .method(VORN_METHOD(BaseScaleMode, updateGamePosition))
            .creatable();
      });
  return info;
}

}  // namespace vorn::system::scaleModes
