/*
 * Describes VxAssets to the reflection layer, with both font names bound by address, so a write by
 * name changes the same strings C++ code reads, alongside init, the logo drawing and the two
 * loaders.
 */
#include "vorn/system/VxAssets.h"

#include "platform/assets/Assets.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "runtime/Reflect.h"
#include "vorn/EngineResources.h"
#include "vorn/system/FontDefault.h"
#include "vorn/system/GraphicLogo.h"

namespace vorn::system {

const runtime::ClassInfo& VxAssets::staticClass() {
  static const runtime::ClassInfo info("vorn.system.VxAssets", nullptr, [](runtime::ClassInfo& c) {
    // VxAssets has a deleted constructor, so runtime::Object serves as the builder's type and no
    // creatable entry is added.
    runtime::ClassBuilder<runtime::Object>(c)
        .staticVar("FONT_DEFAULT", &VxAssets::FONT_DEFAULT)
        .staticVar("FONT_DEBUGGER", &VxAssets::FONT_DEBUGGER)
        .method(VORN_METHOD(VxAssets, init))
        // The graphics drawn on is an object by name, a reference in C++.
        .staticMethod(
            "drawLogo",
            [](const runtime::Ref<platform::display::Graphics>& graphics) { VxAssets::drawLogo(*graphics); },
            runtime::required(0))
        .method(VORN_METHOD(VxAssets, getBitmapData))
        .method(VORN_METHOD(VxAssets, getSound));
  });
  return info;
}

}  // namespace vorn::system
