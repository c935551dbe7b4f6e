/*
 * Formats times, money, byte counts, lists, grids and debug pairs as text, and reads
 * comma-separated numbers back into vectors. The public operations lean on a few shared helpers:
 * gridToCSV lays out the cells for both arrayToCSV and bitmapToCSV, splitCommas feeds both number
 * parsers, and roundedForText serves formatBytes and getDebugString. imageToCSV only finds a
 * bitmap and hands it to bitmapToCSV. getDebugString also has an effect on its arguments, since it
 * gives the pairs back to their pool.
 */
#include "vorn/util/VxStringUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/math/VxMath.h"
#include "vorn/system/frontEnds/DebuggerFrontEnd.h"

namespace vorn::util {

using runtime::Dynamic;
using runtime::formatFloat;
using runtime::formatInt;
using runtime::Ref;

namespace {

// Compared character by character, so the locale plays no part and bytes above 127 are not spaces.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Rounding goes through a 32-bit Int, so values it cannot hold print as they are.
Dynamic roundedForText(const Dynamic& value, int32_t precision) {
  const double v = value.asFloat();
  double scale = 1;
  for (int32_t i = 0; i < precision; ++i) scale *= 10;
  // With precision 2 the limit is 21474836.48, whose hundredths just reach 2^31. The negated
  // comparison also returns early when the product is NaN, as for 0 times a scale that has grown
  // to infinity.
  if (!std::isfinite(v) || !(std::fabs(v) * scale < 2147483648.0)) return value;
  return Dynamic(math::VxMath::roundDecimal(v, precision));
}

// The first two digits after the point of the value's shortest exact text,
// padded with zeros: 2.3 gives "30" where (2.3 * 100) truncated gives 229.
std::string twoDecimals(double value) {
  // Fixed notation can take more than 300 characters for very large or very small doubles.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
  // Digits are cut, not rounded: 9.999 gives "99". Whole numbers, infinities and NaN have no point
  // in their text and end up as "00".
  std::string digits;
  std::size_t point = text.find('.');
  if (point != std::string::npos) digits = text.substr(point + 1, 2);
  while (digits.size() < 2) digits += '0';
  return digits;
}

// Substring between two positions: negatives count as 0, positions past the
// end as the end, and the ends swap when the start lies after the end.
std::string substring(const std::string& s, long start, long end) {
  // For "abcdef", the positions 4 and 1 give "bcd", the same as 1 and 4.
  const long len = static_cast<long>(s.size());
  start = std::clamp(start, 0L, len);
  end = std::clamp(end, 0L, len);
  if (start > end) std::swap(start, end);
  return s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// Reports a miss as -1 instead of npos, so that positions stay signed and substring can clamp
// them.
long indexOf(const std::string& s, const std::string& what, long from = 0) {
  if (from < 0) from = 0;
  std::size_t at = s.find(what, static_cast<std::size_t>(from));
  return at == std::string::npos ? -1 : static_cast<long>(at);
}

// Empty pieces are kept: "1,,2" gives three pieces, a trailing comma adds an empty last one, and
// an empty text gives a single empty piece.
std::vector<std::string> splitCommas(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return pieces;
    start = comma + 1;
  }
}

// Base 10, or base 16 after "0x"; leading white space skipped, the rest ignored.
int32_t parseInt(const std::string& piece) {
  // The skipping loop needs no length test, because the terminating zero is not a space.
  const char* p = piece.c_str();
  while (isSpace(*p)) ++p;
  const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
  // The base is chosen here instead of passing 0 to strtoll, which would read "010" as octal 8;
  // this way it is 10.
  int base = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') ? 16 : 10;
  // A piece without digits gives 0.
  long long v = std::strtoll(p, nullptr, base);
  // Keeps the low 32 bits, so both "4294967295" and "0xFFFFFFFF" become -1.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v)));
}

// strtod leaves end at the start when it can read no number; such a piece gives NaN, where
// parseInt gives 0.
double parseFloat(const std::string& piece) {
  const char* p = piece.c_str();
  char* end = nullptr;
  double v = std::strtod(p, &end);
  return end == p ? std::nan("") : v;
}

// A class's registered dotted name, or none for values without one.
std::optional<std::string> classNameOf(const Dynamic& value, bool simple) {
  // The value may be a class itself or an object, whose own class is then used.
  const runtime::ClassInfo* cls = value.asClass();
  if (!cls) {
    Ref<runtime::Object> object = value.asObject();
    if (!object) return std::nullopt;
    cls = &object->classInfo();
  }
  std::string name;
  const std::string& full = cls->name();
  // Turns each "::" into one point, so "vorn::util::VxTimer" and "vorn.util.VxTimer" give the same
  // text; the extra step skips the second colon. With simple set, only "VxTimer" is left.
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      name += '.';
      ++i;
    } else {
      name += full[i];
    }
  }
  if (simple) {
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name = name.substr(dot + 1);
  }
  return name;
}

// Rows of width values from a cell reader.
template <class Cell>
std::string gridToCSV(int32_t width, int32_t height, Cell cell) {
  std::string text;
  // The line feed goes before each row but the first, so the text has none at its end. The reader
  // gets the row first and the column second.
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      if (c > 0)
        text += ", ";
      else if (r > 0)
        text += '\n';
      text += formatInt(cell(r, c));
    }
  }
  return text;
}

}  // namespace

std::string VxStringUtil::formatTicks(int32_t start, int32_t end) {
  // The wrapping difference stays right when a tick counter overflows between the two readings:
  // from 2147483647 to -2147483648 is 1 ms, "0.001s". The absolute value is taken as a double
  // because the lowest int32 has no positive counterpart.
  const int32_t d = runtime::wrapSub(end, start);
  return formatFloat(std::fabs(static_cast<double>(d)) / 1000) + "s";
}

std::string VxStringUtil::formatTime(double seconds, bool showMS) {
  // Minutes are not split into hours: 3600 gives "60:00", and 125.5 with showMS gives "2:05.50".
  std::string text = formatInt(runtime::toInt(seconds / 60)) + ":";
  const int32_t s = runtime::toInt(seconds) % 60;
  if (s < 10) text += "0";
  text += formatInt(s);
  if (showMS) text += "." + twoDecimals(seconds);
  return text;
}

std::string VxStringUtil::formatArray(const Ref<runtime::DynArray>& array) {
  if (!array || array->empty()) return "";
  std::string text = (*array)[0].toString();
  for (std::size_t i = 1; i < array->size(); ++i) text += ", " + (*array)[i].toString();
  return text;
}

std::string VxStringUtil::formatStringMap(const Ref<runtime::Record>& map) {
  std::string text;
  if (!map) return text;
  for (const auto& field : map->fields()) text += field.first + ", ";
  // Drops the separator after the last key; the size test keeps the subtraction from wrapping
  // below zero for a record without fields.
  text.erase(text.size() < 2 ? 0 : text.size() - 2);
  return text;
}

std::string VxStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
  const std::string groupSeparator = englishStyle ? "," : ".";
  const std::string decimalSeparator = englishStyle ? "." : ",";
  int32_t n = runtime::floorInt(amount);
  std::string text, sep;
  // Peels off groups of three digits from the right. 1234567.5 passes through "567" and "234,567"
  // to "1,234,567", then gains ".50"; without englishStyle it reads "1.234.567,50".
  while (n > 0) {
    const int32_t higher = runtime::floorInt(n / 1000.0);
    const int32_t group = n - higher * 1000;
    n = higher;
    std::string zeros;
    // Only a group with higher digits still to its left is padded: 1005 gives "005" and then
    // "1,005", with no zeros before the leading 1.
    if (n > 0) {
      if (group < 100) zeros = "0";
      if (group < 10) zeros = "00";
    }
    // The separator stays empty for the lowest group, which has nothing to its right.
    if (!text.empty() && sep.empty()) sep = groupSeparator;
    text = zeros + formatInt(group) + sep + text;
  }
  if (showDecimal) text += decimalSeparator + twoDecimals(amount);
  return text;
}

std::string VxStringUtil::formatBytes(double bytes, int32_t precision) {
  static constexpr const char* kUnits[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
  int32_t u = 0;
  // Stops at PB, so larger amounts just get a larger number. 1536 gives "1.5kB", and 1234567 gives
  // "1.18MB" with two decimals.
  while (bytes >= 1024 && u < 5) {
    bytes = bytes * (1.0 / 1024);
    ++u;
  }
  return roundedForText(Dynamic(bytes), precision).toString() + kUnits[u];
}

std::string VxStringUtil::filterDigits(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

std::string VxStringUtil::htmlFormat(const std::string& text, int32_t size, const std::string& color, bool bold,
                                     bool italic, bool underlined) {
  // Each flag wraps its tag around what is already there, so underline encloses italic, italic
  // encloses bold, and bold encloses the font tag.
  std::string open = "<font size='" + formatInt(size) + "' color='#" + color + "'>";
  std::string close = "</font>";
  if (bold) {
    open = "<b>" + open;
    close += "</b>";
  }
  if (italic) {
    open = "<i>" + open;
    close += "</i>";
  }
  if (underlined) {
    open = "<u>" + open;
    close += "</u>";
  }
  return open + text + close;
}

std::string VxStringUtil::getDomain(const std::string& url) {
  const long start = indexOf(url, "://") + 3;
  const long end = indexOf(url, "/", start);
  std::string host = substring(url, start, end);
  std::size_t last = host.rfind('.');
  std::size_t from = 0;
  // A dot at position 0 has nothing before it, and last - 1 would wrap around. For the host
  // "a.b.c:80" the dot before the last is at 1, so "b.c:80" is kept.
  if (last != std::string::npos && last > 0) {
    std::size_t before = host.rfind('.', last - 1);
    if (before != std::string::npos) from = before + 1;
  }
  host = host.substr(from);
  // The port is cut after the labels are picked; without a colon, find gives npos and the whole
  // host stays.
  host = host.substr(0, host.find(':'));
  return host.empty() ? "local" : host;
}

bool VxStringUtil::sameClassName(const Dynamic& a, const Dynamic& b, bool simple) {
  // Two values without a class name compare equal, as both give an empty optional. With simple
  // set, classes of the same last name in different packages also match.
  return classNameOf(a, simple) == classNameOf(b, simple);
}

std::optional<std::vector<int32_t>> VxStringUtil::toIntArray(const std::string& text) {
  // Without this test the single empty piece from splitCommas would be read as one 0.
  if (text.empty()) return std::nullopt;
  std::vector<int32_t> values;
  for (const std::string& piece : splitCommas(text)) values.push_back(parseInt(piece));
  return values;
}

std::optional<std::vector<double>> VxStringUtil::toFloatArray(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::vector<double> values;
  for (const std::string& piece : splitCommas(text)) values.push_back(parseFloat(piece));
  return values;
}

std::string VxStringUtil::arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert) {
  if (width <= 0) return "";
  // Values that don't fill a whole row are left out: 7 values at width 3 give two rows, and the
  // seventh is not written.
  const int32_t height = runtime::toInt(static_cast<double>(data.size()) / width);
  if (height < 1) return "";
  return gridToCSV(width, height, [&](int32_t r, int32_t c) {
    // Widened before multiplying, so the index can't overflow 32 bits.
    const std::size_t at = static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c);
    int32_t v = at < data.size() ? data[at] : 0;
    // Only 0 and 1 trade places; other values are written unchanged.
    if (invert && (v == 0 || v == 1)) v = 1 - v;
    return v;
  });
}

std::string VxStringUtil::bitmapToCSV(const Ref<platform::display::BitmapData>& bitmap, bool invert, int32_t scale,
                                      const std::optional<std::vector<int32_t>>& colorMap) {
  if (!bitmap) throw runtime::Error("Null Object Reference");
  if (scale < 1) scale = 1;
  Ref<platform::display::BitmapData> source = bitmap;
  if (scale > 1) {
    // Scaling draws into a new bitmap and leaves the one given as it was. An 8 by 8 bitmap at
    // scale 2 gives a grid of 16 by 16.
    source = runtime::make<platform::display::BitmapData>(bitmap->get_width() * scale, bitmap->get_height() * scale);
    platform::geom::Matrix matrix;
    matrix.scale(scale, scale);
    source->draw(bitmap, matrix);
  }
  // The parameters are row, then column, as gridToCSV passes them, while getPixel takes x first.
  return gridToCSV(source->get_width(), source->get_height(), [&](int32_t y, int32_t x) {
    const uint32_t p = source->getPixel(x, y);
    if (colorMap) {
      // The first match wins when a colour is listed twice, a colour outside the map gives -1, and
      // invert has no effect once a map is given.
      for (std::size_t i = 0; i < colorMap->size(); ++i)
        if (static_cast<uint32_t>((*colorMap)[i]) == p) return static_cast<int32_t>(i);
      return -1;
    }
    return ((p == 0 && !invert) || (p > 0 && invert)) ? 1 : 0;
  });
}

std::string VxStringUtil::imageToCSV(const Dynamic& image, bool invert, int32_t scale) {
  Ref<platform::display::BitmapData> bitmap;
  if (image.kind() == Dynamic::Kind::String) {
    bitmap = platform::assets::Assets::getBitmapData(image.asString(), false);
  } else {
    const runtime::ClassInfo* cls = image.asClass();
    if (!cls) throw runtime::Error("Invalid Cast");
    // An instance is created just to read its bitmap; a null result ends in the error thrown by
    // bitmapToCSV.
    bitmap = runtime::getField(cls->createInstance(), "bitmapData").as<platform::display::BitmapData>();
  }
  return bitmapToCSV(bitmap, invert, scale);
}

std::string VxStringUtil::getDebugString(const std::vector<Ref<LabelValuePair>>& pairs) {
  // VxG::debugger has to be set before this is called.
  const int32_t precision = VxG::debugger->precision;
  std::string text = "(";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Ref<LabelValuePair>& pair = pairs[i];
    if (!pair) continue;  // a missing pair prints nothing
    text += pair->label;
    text += ": ";
    Dynamic value = pair->value;
    if (value.isNumber()) value = roundedForText(value, precision);
    text += value.toString();
    text += " | ";
    // The pair's texts have been taken over by now. Callers must not use their pairs after this
    // call, since the pool may hand them out again.
    LabelValuePair::_pool->put(pair);
  }
  // Drop the last separator, then trim.
  text.erase(text.size() < 2 ? 0 : text.size() - 2);
  std::size_t begin = 0, end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin) + ")";
}

void VxStringUtil::staticInit() { staticClass(); }

}  // namespace vorn::util
