/*
 * Describes the sound front end to the runtime's reflection, so that its settings, music, pool and
 * operations can be used by name. Plain fields are registered as variables, while the volume is
 * tied to set_volume, so that a write by name is clamped and reported to the handler like one from
 * C++.
 */
#include "vorn/system/frontEnds/SoundFrontEnd.h"

#include "platform/media/Sound.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/system/ui/VxSoundTray.h"

namespace vorn::system::frontEnds {

const runtime::ClassInfo& SoundFrontEnd::staticClass() {
  using F = SoundFrontEnd;
  static const runtime::ClassInfo info(
      "vorn.system.frontEnds.SoundFrontEnd", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // The volume field is protected; its address can be taken here because the lambda sits
        // inside a member function of the class. A new public field or method has to be added to
        // this chain to be reachable by name.
        runtime::ClassBuilder<F>(c)
            .var("music", &F::music)
            .var("muted", &F::muted)
            .var("volumeHandler", &F::volumeHandler)
            .var("volumeUpKeys", &F::volumeUpKeys)
            .var("volumeDownKeys", &F::volumeDownKeys)
            .var("muteKeys", &F::muteKeys)
            .var("soundTrayEnabled", &F::soundTrayEnabled)
            .var("list", &F::list)
            .prop("volume", &F::volume, &F::set_volume)
            .method(VORN_METHOD(F, playMusic))
            .method(VORN_METHOD(F, load))
            .method(VORN_METHOD(F, cache))
            .method(VORN_METHOD(F, cacheAll))
            .method(VORN_METHOD(F, play))
            .method(VORN_METHOD(F, stream))
            .method(VORN_METHOD(F, pause))
            .method(VORN_METHOD(F, resume))
            .method(VORN_METHOD(F, destroy))
            .method(VORN_METHOD(F, toggleMuted))
            .method(VORN_METHOD(F, changeVolume))
            .method(VORN_METHOD(F, showSoundTray))
            .method(VORN_METHOD(F, update))
            .method(VORN_METHOD(F, onFocusLost))
            .method(VORN_METHOD(F, onFocus))
            .method(VORN_METHOD(F, loadSavedPrefs))
            .method(VORN_METHOD(F, set_volume))
            .creatable();
      });
  return info;
}

}  // namespace vorn::system::frontEnds
