#pragma once
// Static text operations: times, money, byte sizes, lists, markup, domains,
// comma-separated numbers and grids, and the debug string through which engine
// objects print their fields.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Ref.h"
#include "vorn/util/LabelValuePair.h"

namespace runtime {
class ClassInfo;
}

namespace platform::display {
class BitmapData;
}

namespace vorn::util {

class VxStringUtil {
 public:
  VxStringUtil() = delete;

  // "1.5s" for a span of 1500 ms, in either order.
  static std::string formatTicks(int32_t start, int32_t end);
  // "m:ss", or "m:ss.hh" with hundredths.
  static std::string formatTime(double seconds, bool showMS = false);
  // The values' texts separated by ", "; empty for null or an empty array.
  static std::string formatArray(const runtime::Ref<runtime::DynArray>& array);
  // The keys separated by ", ".
  static std::string formatStringMap(const runtime::Ref<runtime::Record>& map);
  static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
  static std::string formatBytes(double bytes, int32_t precision = 2);
  static std::string filterDigits(const std::string& text);
  static std::string htmlFormat(const std::string& text, int32_t size = 12, const std::string& color = "FFFFFF",
                                bool bold = false, bool italic = false, bool underlined = false);
  // The host's last two labels without a port; "local" when there is no host.
  static std::string getDomain(const std::string& url);
  // Compares the registered class names of two values (or classes).
  static bool sameClassName(const runtime::Dynamic& a, const runtime::Dynamic& b, bool simple = true);
  // None for an empty text.
  static std::optional<std::vector<int32_t>> toIntArray(const std::string& text);
  static std::optional<std::vector<double>> toFloatArray(const std::string& text);
  // Rows of width values, ", " within a row and a line feed between rows.
  static std::string arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert = false);
  // One value per pixel: 1 for black (0 with invert), or the colour's index in
  // the map when one is given.
  static std::string bitmapToCSV(const runtime::Ref<platform::display::BitmapData>& bitmap, bool invert = false,
                                 int32_t scale = 1, const std::optional<std::vector<int32_t>>& colorMap = std::nullopt);
  // An asset name (String) or a class whose instances have "bitmapData".
  static std::string imageToCSV(const runtime::Dynamic& image, bool invert = false, int32_t scale = 1);

  // "(label: value | label: value)", numbers rounded to the debugger's
  // precision; every pair goes back to its pool.
  static std::string getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& pairs);

  static const runtime::ClassInfo& staticClass();
  // Registers the class for lookup by name.
  static void staticInit();
};

}  // namespace vorn::util
