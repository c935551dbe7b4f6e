/*
 * Makes the sound class usable by name through the runtime's reflection: its fields, properties
 * and methods, and creation of instances. Plain fields are tied straight to their members, while
 * the texts and the transform pass through small converters, since an empty string stands for null
 * there and the optional transform appears as a record. Reading such a property builds a new
 * value, and writing it converts the given one back into the C++ member.
 */
#include "vorn/system/VxSound.h"

#include "platform/events/Event.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::system {

using platform::media::SoundTransform;
using runtime::Dynamic;

namespace {

// Empty tags read as null by name, as before any tags arrived.
Dynamic textOrNull(const std::string& text) { return text.empty() ? Dynamic() : Dynamic(text); }

}  // namespace

// Returns the one shared description. VxSound::init calls it too, so the description exists once a
// first sound has been initialised.
const runtime::ClassInfo& VxSound::staticClass() {
  using S = VxSound;
  static const runtime::ClassInfo info("vorn.system.VxSound", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
    // The names volume and _volume differ in effect. The first goes through set_volume, which
    // clamps and updates the channel, and a subclass's override is honoured because the setter is
    // virtual. The second is tied to the bare field and does neither. The playing property is
    // given a getter only.
    runtime::ClassBuilder<S>(c)
        .var("x", &S::x)
        .var("y", &S::y)
        .var("persist", &S::persist)
        .accessors(
            "name", [](S& s) { return textOrNull(s.name); }, [](S& s, Dynamic v) { s.name = v.asString(); })
        .accessors(
            "artist", [](S& s) { return textOrNull(s.artist); }, [](S& s, Dynamic v) { s.artist = v.asString(); })
        .var("amplitude", &S::amplitude)
        .var("amplitudeLeft", &S::amplitudeLeft)
        .var("amplitudeRight", &S::amplitudeRight)
        .var("autoDestroy", &S::autoDestroy)
        .var("onComplete", &S::onComplete)
        .var("time", &S::time)
        .var("_sound", &S::_sound)
        .var("_channel", &S::_channel)
        .accessors(
            "_transform",
            [](S& s) {
              if (!s._transform) return Dynamic();
              // A new record for each read, so changing its volume or pan leaves the sound as it
              // was; the record has to be assigned back to take effect.
              auto record = runtime::make<runtime::Record>();
              record->set("volume", s._transform->volume);
              record->set("pan", s._transform->pan);
              return Dynamic(record);
            },
            [](S& s, Dynamic v) {
              // A record of volume and pan, or null as after destroy.
              if (v.isNull()) {
                // Without a transform, get_pan gives 0, set_pan stores nothing and updateTransform
                // returns early, until a reset makes a new one.
                s._transform.reset();
                return;
              }
              const runtime::Ref<runtime::Record> record = v.asRecord();
              // Thrown before the assignment, so a value of the wrong kind leaves the old
              // transform in place.
              if (!record) throw runtime::Error("Invalid Cast");
              // Replaces the whole transform without telling the channel. The next updateTransform
              // works the volume out afresh from the sound's own factors, so of the two values
              // only the pan can outlast it.
              s._transform = SoundTransform(record->get("volume").asFloat(), record->get("pan").asFloat());
            })
        .var("_paused", &S::_paused)
        .var("_volume", &S::_volume)
        .var("_volumeAdjust", &S::_volumeAdjust)
        .var("_looped", &S::_looped)
        .var("_target", &S::_target)
        .var("_radius", &S::_radius)
        .var("_proximityPan", &S::_proximityPan)
        .var("_alreadyPaused", &S::_alreadyPaused)
        .accessors("volume", &S::get_volume, &S::set_volume)
        .accessors("pan", &S::get_pan, &S::set_pan)
        .accessors("playing", &S::get_playing)
        .method(VORN_METHOD(S, reset))
        .method(VORN_METHOD(S, loadEmbedded))
        .method(VORN_METHOD(S, loadStream))
        .method(VORN_METHOD(S, proximity))
        .method(VORN_METHOD(S, play))
        .method(VORN_METHOD(S, resume))
        .method(VORN_METHOD(S, pause))
        .method(VORN_METHOD(S, stop))
        .method(VORN_METHOD(S, fadeOut))
        .method(VORN_METHOD(S, fadeIn))
        .method(VORN_METHOD(S, volumeTween))
        .method(VORN_METHOD(S, getActualVolume))
        .method(VORN_METHOD(S, setPosition))
        .method(VORN_METHOD(S, updateTransform))
        .method(VORN_METHOD(S, startSound))
        .method(VORN_METHOD(S, stopped))
        .method(VORN_METHOD(S, cleanup))
        .method(VORN_METHOD(S, gotID3))
        .method(VORN_METHOD(S, onFocus))
        .method(VORN_METHOD(S, onFocusLost))
        .method(VORN_METHOD(S, get_playing))
        .method(VORN_METHOD(S, get_volume))
        .method(VORN_METHOD(S, set_volume))
        .method(VORN_METHOD(S, get_pan))
        .method(VORN_METHOD(S, set_pan))
        .method(VORN_METHOD(S, destroy))
        .method(VORN_METHOD(S, kill))
        .method(VORN_METHOD(S, update))
        .creatable();
  });
  return info;
}

}  // namespace vorn::system
