/*
 * Builds the reflection description through which the keyboard manager can be created, read,
 * written and called by name. Plain fields and methods are bound directly. The two string-to-code
 * maps cross as records instead, copied by a pair of converters on each read and write, so editing
 * a record that was read out changes nothing until it is assigned back. Two methods that take
 * their event by reference get small wrappers that first turn the dynamic argument into an event
 * object.
 */
#include "vorn/input/keyboard/VxKeyboard.h"

#include <algorithm>
#include <string_view>
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Reflect.h"
#include "vorn/input/VxInputState.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/input/keyboard/VxKeyList.h"
#include "vorn/system/replay/CodeValuePair.h"

namespace vorn::input::keyboard {

using platform::events::Event;
using platform::events::Listener;

using platform::events::KeyboardEvent;
using runtime::make;
using runtime::Ref;

namespace {

// Copies the map into a new record, or gives null for a null map. An unordered_map iterates in no
// fixed order, so the entries are sorted first and the record's fields are set in the same order
// every time: B to 66 and A to 65 are set as A, then B. Names are unique within the map, so the
// code never decides the order.
runtime::Dynamic mapToRecord(const Ref<VxKeyboard::KeyMap>& map) {
  if (!map) return runtime::Dynamic();
  std::vector<std::pair<std::string, int32_t>> entries(map->begin(), map->end());
  std::sort(entries.begin(), entries.end());
  auto record = make<runtime::Record>();
  for (const auto& [name, code] : entries) record->set(name, runtime::Dynamic(code));
  return runtime::Dynamic(record);
}

// The reverse of mapToRecord: null gives a null map, and a value that is not a record throws. The
// new map is complete before the accessor assigns it, so if a conversion throws part way, the
// keyboard keeps its old map.
Ref<VxKeyboard::KeyMap> recordToMap(const runtime::Dynamic& value) {
  if (value.isNull()) return nullptr;
  Ref<runtime::Record> record = value.asRecord();
  if (!record) throw runtime::Error("Invalid Cast");
  auto map = std::make_shared<VxKeyboard::KeyMap>();
  for (const auto& [name, code] : record->fields()) (*map)[name] = runtime::castDynamic<int32_t>(code);
  return map;
}

}  // namespace

const runtime::ClassInfo& VxKeyboard::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  // A function-local static, so the builder runs once, on the first call, and later calls return
  // the same object.
  static const runtime::ClassInfo info("vorn.input.keyboard.VxKeyboard", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxKeyboard>(c)
        .creatable(VORN_INIT(VxKeyboard))
        .staticProp("TOTAL", [] { return Dynamic(TOTAL); })
        .var("enabled", &VxKeyboard::enabled)
        .var("pressed", &VxKeyboard::pressed)
        .var("justPressed", &VxKeyboard::justPressed)
        .var("justReleased", &VxKeyboard::justReleased)
        .var("_keyList", &VxKeyboard::_keyList)
        .accessors(
            "_keyLookup", [](VxKeyboard& k) { return mapToRecord(k._keyLookup); },
            [](VxKeyboard& k, const Dynamic& v) { k._keyLookup = recordToMap(v); })
        .accessors(
            "_nativeCorrection", [](VxKeyboard& k) { return mapToRecord(k._nativeCorrection); },
            [](VxKeyboard& k, const Dynamic& v) { k._nativeCorrection = recordToMap(v); })
        .method(VORN_METHOD(VxKeyboard, anyPressed))
        .method(VORN_METHOD(VxKeyboard, anyJustPressed))
        .method(VORN_METHOD(VxKeyboard, anyJustReleased))
        .method(VORN_METHOD(VxKeyboard, firstPressed))
        .method(VORN_METHOD(VxKeyboard, firstJustPressed))
        .method(VORN_METHOD(VxKeyboard, firstJustReleased))
        .method(VORN_METHOD(VxKeyboard, checkStatus))
        .method(VORN_METHOD(VxKeyboard, getKeyCode))
        .method(VORN_METHOD(VxKeyboard, getIsDown))
        .method(VORN_METHOD(VxKeyboard, destroy))
        .method(VORN_METHOD(VxKeyboard, reset))
        .method(VORN_METHOD(VxKeyboard, addKey))
        .method(VORN_METHOD(VxKeyboard, update))
        .method(VORN_METHOD(VxKeyboard, checkKeyArrayState))
        .method(VORN_METHOD(VxKeyboard, onKeyUp))
        .method(VORN_METHOD(VxKeyboard, onKeyDown))
        .method("handlePreventDefault",
                [](VxKeyboard& k, const CallArgs& a) {
                  // With no event there is nothing to pass by reference, so the call is skipped
                  // and the caller gets null.
                  if (Ref<KeyboardEvent> e = a.obj<KeyboardEvent>(1)) k.handlePreventDefault(a.integer(0), *e);
                  return Dynamic();
                })
        .method(VORN_METHOD(VxKeyboard, inKeyArray))
        .method("resolveKeyCode",
                [](VxKeyboard& k, const CallArgs& a) {
                  // This method must answer with a key code, so a missing event cannot be skipped
                  // as above; the reference is used at once.
                  Ref<KeyboardEvent> e = a.require<KeyboardEvent>(0);
                  return Dynamic(k.resolveKeyCode(*e));
                })
        .method(VORN_METHOD(VxKeyboard, updateKeyStates))
        .method(VORN_METHOD(VxKeyboard, onFocus))
        .method(VORN_METHOD(VxKeyboard, onFocusLost))
        .method(VORN_METHOD(VxKeyboard, record))
        .method(VORN_METHOD(VxKeyboard, playback));
  });
  return info;
}

}  // namespace vorn::input::keyboard
