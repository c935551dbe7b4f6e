#pragma once
// The engine's keyboard manager (VxG::keys): one VxKey per key of the key
// table, indexed by code and found by name. Stage key events press and
// release keys at once (after a correction map for native codes that differ
// from the table's); update, once per step, settles the just-states.
//
// After destroy the key list and lookup map are gone: the handlers return at
// once and every query answers as for a key that does not exist.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/input/IVxInputManager.h"

namespace platform::events {
class Event;
class KeyboardEvent;
}  // namespace platform::events

namespace vorn::system::replay {
class CodeValuePair;
}

namespace vorn::input::keyboard {

class VxKey;
class VxKeyList;

class VxKeyboard : public runtime::Object, public IVxInputManager {
  VORN_CLASS()
 public:
  using KeyArray = std::vector<runtime::Ref<VxKey>>;
  using KeyMap = std::unordered_map<std::string, int32_t>;
  using KeyNames = std::vector<std::string>;
  using PairList = std::vector<runtime::Ref<system::replay::CodeValuePair>>;

  // The codes that record and the ANY queries scan: 0 to TOTAL - 1.
  static constexpr int32_t TOTAL = 256;

  bool enabled = true;  // while false, key events are dropped
  runtime::Ref<VxKeyList> pressed;
  runtime::Ref<VxKeyList> justPressed;
  runtime::Ref<VxKeyList> justReleased;
  runtime::Ref<KeyArray> _keyList;     // by code; null entries have no key
  runtime::Ref<KeyMap> _keyLookup;     // key name to code, case-sensitive
  runtime::Ref<KeyMap> _nativeCorrection;  // "charCode_keyCode" to code; -1 ignores the event

  void init();

  virtual bool anyPressed(const KeyNames& keyArray);
  virtual bool anyJustPressed(const KeyNames& keyArray);
  virtual bool anyJustReleased(const KeyNames& keyArray);
  // The name of the lowest-coded key in that state, or "".
  virtual std::string firstPressed();
  virtual std::string firstJustPressed();
  virtual std::string firstJustReleased();
  virtual bool checkStatus(int32_t keyCode, int32_t status);
  // 0 (no key) for a name outside the table.
  virtual int32_t getKeyCode(const std::string& keyName);
  virtual KeyArray getIsDown();
  void destroy() override;
  void reset() override;  // releases every key: held keys become just released
  virtual void addKey(const std::string& keyName, int32_t keyCode);
  void update() override;
  virtual bool checkKeyArrayState(const KeyNames& keyArray, int32_t state);
  virtual void onKeyUp(const runtime::Ref<platform::events::Event>& event);
  virtual void onKeyDown(const runtime::Ref<platform::events::Event>& event);
  virtual void handlePreventDefault(int32_t keyCode, const platform::events::KeyboardEvent& event);
  virtual bool inKeyArray(const KeyNames& keyArray, int32_t keyCode);
  virtual int32_t resolveKeyCode(const platform::events::KeyboardEvent& event);
  virtual void updateKeyStates(int32_t keyCode, bool down);
  void onFocus() override;
  void onFocusLost() override;
  // Every key of codes 0 to 255 that is down, as (code, state); null when none is.
  virtual runtime::Ref<PairList> record();
  // Writes each pair's state into its key's current; pairs naming no key are skipped.
  virtual void playback(const runtime::Ref<PairList>& record);

 private:
  VxKey* keyAt(int32_t keyCode) const;
  std::string firstWith(int32_t lowest, int32_t highest) const;
  void onKey(const runtime::Ref<platform::events::Event>& event, bool down);
};

}  // namespace vorn::input::keyboard
