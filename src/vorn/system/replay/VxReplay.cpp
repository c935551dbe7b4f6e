/*
 * Records key input step by step and plays it back, with a text form whose first line is the seed.
 * Steps without key input advance the counter but store nothing, so playback compares each
 * record's step number with its own count. create or load sets up the list and rewinds before
 * recording or playing.
 */
#include "vorn/system/replay/VxReplay.h"

#include <algorithm>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/system/frontEnds/InputFrontEnd.h"
#include "vorn/system/replay/CodeValuePair.h"
#include "vorn/system/replay/FrameRecord.h"
#include "vorn/system/replay/MouseRecord.h"
#include "vorn/util/VxArrayUtil.h"

namespace vorn::system::replay {

using runtime::Dynamic;
using runtime::formatInt;
using runtime::make;
using runtime::Ref;
using runtime::wrapAdd;

void VxReplay::destroy() {
  if (!_frames) return;
  for (std::size_t i = _frames->size(); i-- > 0;)
    if ((*_frames)[i]) (*_frames)[i]->destroy();
  _frames = nullptr;
}

void VxReplay::create(int32_t seed_) {
  destroy();
  init();
  seed = seed_;
  rewind();
}

void VxReplay::load(std::string_view text) {
  init();
  bool first = true;
  for (;;) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Accepts text with CRLF line ends as well as plain LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      seed = FrameRecord::readInt(line);
      first = false;
    } else if (line.size() >= 4) {
      // The length test drops the empty piece after the final line end, and also a short record
      // without input such as "7km".
      append(make<FrameRecord>()->load(line));
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  rewind();
}

std::optional<std::string> VxReplay::save() const {
  if (frameCount < 1 || !_frames) return std::nullopt;
  std::string text = formatInt(seed) + "\n";
  const std::size_t count = std::min(static_cast<std::size_t>(frameCount), _frames->size());
  for (std::size_t i = 0; i < count; ++i) text += (*_frames)[i]->save() + "\n";
  return text;
}

void VxReplay::recordFrame() {
  Ref<FrameRecord::PairList> keys = VxG::keys ? VxG::keys->record() : nullptr;
  const int32_t step = frame;
  // Counted even when nothing is stored: if the first key input comes at step 5, the first record
  // carries 5. wrapAdd avoids signed overflow, which is undefined in C++.
  frame = wrapAdd(frame, 1);
  if (!keys || !_frames) return;
  Ref<FrameRecord> record = make<FrameRecord>()->create(step);
  record->keys = keys;
  append(record);
}

void VxReplay::playNextFrame() {
  if (VxG::inputs) VxG::inputs->reset();
  // frameCount and _marker are writable by name: the list's size bounds them too.
  if (!_frames || _marker < 0 || _marker >= frameCount || static_cast<std::size_t>(_marker) >= _frames->size()) {
    finished = true;
    return;
  }
  const int32_t step = frame;
  frame = wrapAdd(frame, 1);
  const Ref<FrameRecord>& record = (*_frames)[static_cast<std::size_t>(_marker)];
  // A record for step 5 waits through steps 0 to 4. Records must be in rising step order, as one
  // whose step has passed would hold up those behind it.
  if (record->frame != step) return;
  ++_marker;
  if (record->keys && VxG::keys) VxG::keys->playback(record->keys);
}

void VxReplay::rewind() {
  _marker = 0;
  frame = 0;
  finished = false;
}

void VxReplay::init() {
  _capacity = 100;
  _frames = std::make_shared<FrameList>();
  util::VxArrayUtil::setLength(*_frames, _capacity);
  frameCount = 0;
}

void VxReplay::append(const Ref<FrameRecord>& record) {
  _frames->push_back(record);
  ++frameCount;
  if (frameCount == _capacity) {
    // Capacity goes 100, 200, 400 and so on; beyond half the Int range doubling would overflow, so
    // it is set to the maximum.
    _capacity = _capacity > INT32_MAX / 2 ? INT32_MAX : _capacity * 2;
    util::VxArrayUtil::setLength(*_frames, _capacity);
  }
}

void VxReplay::staticInit() {
  // Called for the registration alone; the returned descriptions are not used.
  CodeValuePair::staticClass();
  MouseRecord::staticClass();
  FrameRecord::staticClass();
  staticClass();
}

}  // namespace vorn::system::replay
