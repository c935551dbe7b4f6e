/*
 * Turns one recorded step into a line of text and back. save writes the step, the keys and the
 * mouse sample around the marks "k" and "m"; load cuts the line at the same marks and converts the
 * pieces through readInt. The two must change together, since the format exists nowhere but in
 * their code.
 */
#include "vorn/system/replay/FrameRecord.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/system/replay/CodeValuePair.h"
#include "vorn/system/replay/MouseRecord.h"

namespace vorn::system::replay {

using runtime::Dynamic;
using runtime::formatInt;
using runtime::make;
using runtime::Ref;

namespace {

// The text before the first separator, and the text after it ("" without one).
std::pair<std::string_view, std::string_view> cut(std::string_view text, char separator) {
  std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + 1)};
}

// Calls each(piece) for every piece between the separators, in order.
template <class F>
void forEachPiece(std::string_view text, char separator, F each) {
  // An empty text still gives one call with an empty piece, and "a,,b" gives three: "a", "" and
  // "b".
  for (;;) {
    std::size_t at = text.find(separator);
    each(text.substr(0, at));
    if (at == std::string_view::npos) return;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

int32_t FrameRecord::readInt(std::string_view field) { return runtime::parseIntPrefix(field).value_or(0); }

Ref<FrameRecord> FrameRecord::create(double frame_, Ref<PairList> keys_, Ref<MouseRecord> mouse_) {
  frame = runtime::floorInt(frame_);
  keys = std::move(keys_);
  mouse = std::move(mouse_);
  return self<FrameRecord>();
}

void FrameRecord::destroy() {
  keys = nullptr;
  mouse = nullptr;
}

std::string FrameRecord::save() const {
  std::string line = formatInt(frame) + "k";
  if (keys) {
    for (std::size_t i = 0; i < keys->size(); ++i) {
      const Ref<CodeValuePair>& pair = (*keys)[i];
      if (i) line += ",";
      // A null pair is written as 0:0. Step 12 with pairs 3:1 and 7:2 and no mouse becomes
      // "12k3:1,7:2m".
      line += formatInt(pair ? pair->code : 0) + ":" + formatInt(pair ? pair->value : 0);
    }
  }
  line += "m";
  if (mouse)
    line += formatInt(mouse->x) + "," + formatInt(mouse->y) + "," + formatInt(mouse->button) + "," +
            formatInt(mouse->wheel);
  return line;
}

Ref<FrameRecord> FrameRecord::load(std::string_view line) {
  // Pieces after the second "k" and the second "m" are ignored.
  auto [frameText, afterK] = cut(line, 'k');
  // For "12k3:1m5,6,0,0" this reads 12, then keyText is "3:1" and mouseText "5,6,0,0". Without a
  // "k" both are empty.
  frame = readInt(frameText);
  std::string_view rest = cut(afterK, 'k').first;
  auto [keyText, afterM] = cut(rest, 'm');
  std::string_view mouseText = cut(afterM, 'm').first;

  if (!keyText.empty()) {
    forEachPiece(keyText, ',', [this](std::string_view piece) {
      // Without a ":" code is the whole piece, which the size comparison detects. "5:" passes with
      // value 0, while "5" and "5:1:2" are skipped.
      auto [code, value] = cut(piece, ':');
      // Exactly two parts: one ":" and no more.
      if (code.size() == piece.size() || value.find(':') != std::string_view::npos) return;
      // Made on the first valid pair, so a line without one leaves keys null on a new record.
      if (!keys) keys = std::make_shared<PairList>();
      keys->push_back(make<CodeValuePair>(readInt(code), readInt(value)));
    });
  }

  if (!mouseText.empty()) {
    int32_t values[4] = {0, 0, 0, 0};
    int parts = 0;
    forEachPiece(mouseText, ',', [&](std::string_view piece) {
      if (parts < 4) values[parts] = readInt(piece);
      ++parts;
    });
    // "1,2,3" leaves mouse untouched; "1,2,3,4,5" uses the first four numbers.
    if (parts >= 4) mouse = make<MouseRecord>(values[0], values[1], values[2], values[3]);
  }
  return self<FrameRecord>();
}

}  // namespace vorn::system::replay
