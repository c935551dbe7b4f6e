/*
 * Describes the sound tray to reflection, once, on the first call to staticClass. The state that
 * show and update share is exposed as plain variables, so a write by name skips the logic of those
 * methods. The parent given is Object, not Sprite.
 */
#include "vorn/system/ui/VxSoundTray.h"

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/media/Sound.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/util/VxSave.h"
#include <cmath>

namespace vorn::system::ui {

using platform::display::Bitmap;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;

const runtime::ClassInfo& VxSoundTray::staticClass() {
  static const runtime::ClassInfo info("vorn.system.ui.VxSoundTray", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // Setting active or _timer here neither moves the tray nor lights its bars; show does both
    // along with setting them. init is not listed.
    runtime::ClassBuilder<VxSoundTray>(c)
        .var("active", &VxSoundTray::active)
        .var("_timer", &VxSoundTray::_timer)
        .var("_width", &VxSoundTray::_width)
        .var("_defaultScale", &VxSoundTray::_defaultScale)
        .var("_bars", &VxSoundTray::_bars)
        .method(VORN_METHOD(VxSoundTray, update))
        .method(VORN_METHOD(VxSoundTray, show))
        .method(VORN_METHOD(VxSoundTray, screenCenter))
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::ui
