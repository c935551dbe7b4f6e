#pragma once
// Everything recorded for one step, and its line of the replay text:
// <frame>k[<code>:<value>{,<code>:<value>}]m[<x>,<y>,<button>,<wheel>]
//
// Reading never fails: a field without a number reads as 0, a number beyond
// the Int range as the nearest end of it, and malformed key or mouse parts
// are skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Object.h"

namespace vorn::system::replay {

class CodeValuePair;
class MouseRecord;
class VxReplay;

class FrameRecord : public runtime::Object {
  VORN_CLASS()
 public:
  using PairList = std::vector<runtime::Ref<CodeValuePair>>;

  int32_t frame = 0;  // the step, counted from 0 by the recorder
  runtime::Ref<PairList> keys;  // null: no key input
  runtime::Ref<MouseRecord> mouse;  // null: no mouse sample

  // Frame becomes floor(frame); keys and mouse are kept as given.
  runtime::Ref<FrameRecord> create(double frame, runtime::Ref<PairList> keys = nullptr,
                                   runtime::Ref<MouseRecord> mouse = nullptr);
  // Lets go of the keys and the mouse sample; frame remains.
  void destroy();
  // The line, without its line end.
  std::string save() const;
  // Reads a line into this record; keys read are appended to those it has.
  runtime::Ref<FrameRecord> load(std::string_view line);

 private:
  friend class VxReplay;  // reads the seed line the same way

  // The integer of one field: 0 without a number, saturated at the Int range.
  static int32_t readInt(std::string_view field);
};

}  // namespace vorn::system::replay
