#pragma once
// The game's registry: the totals of the last finished game, the best
// completion, two flags the screens share, the game's save slot, and the save
// text through which every screen stores and reads its progress.
//
// The slot's field "tarroDeda" holds a zlib stream (level 8) of a 16-bit byte
// count and that many bytes of save text, such as
// {tries => 12, time => 93.5, star1 => false, a => [1,2,3]}.
// The stored field is outside input: whatever it holds, loadGame ends in time
// and memory bounded by the largest valid save, and a field it cannot read is
// no save at all.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}
namespace vorn::util {
class VxSave;
}

class Reg {
 public:
  Reg() = delete;

  // What the save text reads back as: every value a text, or none for a pair
  // without "=".
  using SaveMap = std::map<std::string, std::optional<std::string>>;

  static constexpr int32_t MAX_PERCENTAGE = 255;
  static constexpr const char* ARBITRARY_ARRAY_DELIMITER = "#";
  static constexpr const char* SLOT_NAME = "TarroDeda";
  static constexpr const char* FIELD_NAME = "tarroDeda";
  // The largest valid field, inflated: the count and 65,535 bytes of text.
  static constexpr uint32_t MAX_STORED_BYTES = 2 + 65535;

  static inline double gameCompleteTime = 0;
  static inline int32_t totalTries = 0;
  static inline int32_t lastCompletionPercent = 0;
  static inline bool oneHundredPercent = false;
  static inline bool firstLoad = true;
  // Unbound until the game object binds it.
  static inline runtime::Ref<vorn::util::VxSave> save;

  static void staticInit();
  // The registry's members by name, under "Reg".
  static const runtime::ClassInfo& staticClass();

  static void setGameCompleteTime(double seconds) { gameCompleteTime = seconds; }
  static double getGameCompleteTime() { return gameCompleteTime; }
  static void setTotalTries(int32_t tries) { totalTries = tries; }
  static int32_t getTotalTries() { return totalTries; }
  // Raises the best completion (never above MAX_PERCENTAGE) and returns it.
  static int32_t setLastCompletion(int32_t percentage);
  static int32_t getLastCompletion() { return lastCompletionPercent; }
  // The four totals back to zero; firstLoad keeps its value.
  static void clearData();
  // Empties the slot's stored copy and binds the slot again.
  static void clearSave();

  // Values are Int, Float, Bool, String or arrays of those. True only when the
  // text was stored and the slot written.
  static bool saveGame(const runtime::Record& map);
  // The slot holding this map and nothing else, written in one go: a store
  // that fails or is stopped half-way leaves the old save whole, where
  // clearing first would leave none.
  static bool replaceSave(const runtime::Record& map);
  // The stored map, or an empty one when there is none or it cannot be read.
  static SaveMap loadGame();

  // The save text of a map, as saveGame stores it.
  static std::string printMap(const runtime::Record& map);
  static std::string printValue(const runtime::Dynamic& value);

  static SaveMap parseMap(std::string text);
  static int32_t parseInt(std::string_view text);
  static double parseFloat(std::string_view text);
  static bool parseBool(std::string_view text);
  static std::vector<std::string> parseArray(std::string_view text);
  // The text without " " and ">".
  static std::string cleanString(std::string_view text);
  // "0" to "9" give their value; any other text -1.
  static int32_t charToNum(std::string_view text);
};
