#pragma once
// The replay recorder: the seed, the frame records of the steps that had key
// input, and the cursor of recording and playback. One recordFrame or one
// playNextFrame per game step; save gives the replay text, load takes one:
// the seed, then one record line per stored step, each ended by LF.
//
// The text comes from outside: loading never fails and never raises. Lines
// of fewer than 4 characters are skipped, a CR before an LF is dropped, and
// each line is read as FrameRecord::load reads it. Playback hands the key
// states to the keyboard, which skips codes that name no key.
//
// Made by make<VxReplay>(), which runs init: a new recorder holds an empty
// list. After destroy it holds none, and only create or load may follow.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Object.h"

namespace vorn::system::replay {

class FrameRecord;

class VxReplay : public runtime::Object {
  VORN_CLASS()
 public:
  using FrameList = std::vector<runtime::Ref<FrameRecord>>;

  // The seed that belongs to the recording; stored, read and written only.
  int32_t seed = 0;
  // Steps recorded or played since the last rewind.
  int32_t frame = 0;
  int32_t frameCount = 0;
  // Playback has passed the last record.
  bool finished = false;
  runtime::Ref<FrameList> _frames;
  // A reservation only: 100 after init, doubled each time frameCount reaches it.
  int32_t _capacity = 0;
  // The index of the next record to play.
  int32_t _marker = 0;

  // Destroys the records, last first, and drops the list.
  void destroy();
  // A new recording with this seed.
  void create(int32_t seed);
  void load(std::string_view text);
  // None without records.
  std::optional<std::string> save() const;
  // Stores the keyboard's key states as a record when some key is down.
  void recordFrame();
  // Releases every input, then sets the key states of this step's record.
  void playNextFrame();
  void rewind();
  // An empty list with a reservation of 100; the old records are dropped.
  void init();

  // Registers the recorder's four classes for lookup by name.
  static void staticInit();

 private:
  void append(const runtime::Ref<FrameRecord>& record);
};

}  // namespace vorn::system::replay
