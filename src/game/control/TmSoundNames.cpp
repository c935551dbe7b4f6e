/*
 * Opens the sound table and its functions to lookup by name. The table crosses over as a record:
 * reading builds one from the map, and writing checks a record and turns it back into a map. The
 * functions are bound directly, so calls by name act on the same table as calls from C++.
 */
#include "game/control/TmSound.h"

#include "platform/media/Sound.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/system/VxSound.h"

namespace control {

namespace {

// The record is made anew on each read, so adding a field to it leaves the table alone, but the
// sounds in it are the table's own. Before init the value is null.
runtime::Dynamic tableValue() {
  if (!TmSound::_vxSoundMap) return runtime::Dynamic();
  auto record = runtime::make<runtime::Record>();
  for (const auto& [name, sound] : *TmSound::_vxSoundMap) record->set(name, runtime::Dynamic(sound));
  return runtime::Dynamic(record);
}

// A record of sounds by name replaces the table; null removes it. Anything
// else is refused before the table changes.
void setTable(const runtime::Dynamic& value) {
  if (value.isNull()) {
    // With the table gone, a later init builds the full one again.
    TmSound::_vxSoundMap.reset();
    return;
  }
  auto record = value.asRecord();
  if (!record) throw runtime::Error("Invalid Cast");
  // Filled apart from the live table, so a field that fails the cast leaves the old table in
  // place.
  TmSound::SoundMap table;
  for (const auto& [name, sound] : record->fields())
    table[name] = runtime::castDynamic<runtime::Ref<vorn::system::VxSound>>(sound);
  TmSound::_vxSoundMap = std::move(table);
}

}  // namespace

const runtime::ClassInfo& TmSound::staticClass() {
  using runtime::required;
  static const runtime::ClassInfo info("control.TmSound", nullptr, [](runtime::ClassInfo& c) {
    // Uses the base object type because TmSound cannot be constructed.
    runtime::ClassBuilder<runtime::Object>(c)
        .staticProp("_vxSoundMap", &tableValue, &setTable, &setTable)
        .staticProp("volume", [] { return runtime::toDynamic(get_volume()); })
        .method(VORN_METHOD(TmSound, get_volume))
        .method(VORN_METHOD(TmSound, init))
        .method(VORN_METHOD(TmSound, setMap), required(1))
        .method(VORN_METHOD(TmSound, getSound))
        .method(VORN_METHOD(TmSound, play))
        .method(VORN_METHOD(TmSound, stop))
        .method(VORN_METHOD(TmSound, playing))
        .method(VORN_METHOD(TmSound, getVolume))
        .method(VORN_METHOD(TmSound, setVolume))
        .method(VORN_METHOD(TmSound, pause))
        .method(VORN_METHOD(TmSound, resume))
        .method(VORN_METHOD(TmSound, volumeHandler))
        .method(VORN_METHOD(TmSound, fade));
  });
  return info;
}

}  // namespace control
