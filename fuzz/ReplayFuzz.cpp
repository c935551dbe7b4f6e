// The replay text reader: any text loads without raising, into no more
// records than it has lines, and what it read writes back to a text that
// loads to the same records again (but for records whose line is too short
// to be read back, "0km": a frame 0 without input).

#include <optional>
#include <string>
#include <string_view>

#include "support/FuzzInput.h"
#include "vorn/system/replay/VxReplay.h"

using runtime::make;
using vorn::system::replay::VxReplay;

namespace {

// The text without the record lines that loading skips.
std::optional<std::string> readable(const std::string& text) {
  std::string out;
  bool records = false;
  std::size_t start = 0;
  for (bool first = true; start < text.size(); first = false) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line(text.data() + start, end - start);
    if (first || line.size() >= 4) {
      out.append(line).push_back('\n');
      records = records || !first;
    }
    start = end + 1;
  }
  return records ? std::optional<std::string>(out) : std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';

  auto replay = make<VxReplay>();
  replay->load(text);
  fuzz::check(replay->frameCount >= 0 && static_cast<std::size_t>(replay->frameCount) < lines,
              "at most one record per line after the seed");
  const auto once = replay->save();
  fuzz::check(once.has_value() == (replay->frameCount > 0), "a text is written exactly when records were read");
  if (!once) return 0;

  auto again = make<VxReplay>();
  again->load(*once);
  fuzz::check(again->seed == replay->seed, "the seed reads back");
  fuzz::check(again->save() == readable(*once), "a text read back writes the same");
  // Playback without input managers stays within the records.
  for (int32_t i = 0; i <= replay->frameCount && !replay->finished; ++i) replay->playNextFrame();
  replay->destroy();
  again->destroy();
  return 0;
}
