#include "game/Reg.h"

#include <cmath>
#include <exception>

#include "platform/utils/ByteArray.h"
#include "runtime/Number.h"
#include "vorn/util/VxSave.h"

using platform::utils::ByteArray;
using runtime::Dynamic;

namespace {

std::string without(std::string_view text, std::string_view chars) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (chars.find(c) == std::string_view::npos) out += c;
  return out;
}

// Every part, empty ones included: "" is one empty part.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == at) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// "%.10g" turns to an exponent below 1e-4 and from 1e10 up, which the reader
// cannot take; such a number is written with the same digits in plain decimal.
std::string plainDecimal(const std::string& g) {
  std::size_t e = g.find('e');
  if (e == std::string::npos) return g;
  bool negative = g[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (g[i] != '.') digits += g[i];
  bool negativeExponent = g[e + 1] == '-';
  int exponent = 0;
  for (std::size_t i = e + 2; i < g.size(); ++i) exponent = exponent * 10 + (g[i] - '0');
  if (negativeExponent) exponent = -exponent;
  // The first digit stands for 10^exponent: the point follows exponent + 1 digits.
  int point = exponent + 1;
  std::string out;
  if (point <= 0)
    out = "0." + std::string(std::size_t(-point), '0') + digits;
  else if (std::size_t(point) >= digits.size())
    out = digits + std::string(std::size_t(point) - digits.size(), '0');
  else
    out = digits.substr(0, std::size_t(point)) + "." + digits.substr(std::size_t(point));
  return negative ? "-" + out : out;
}

// The array step of the reader. Taken literally it repeats "the first '[' and
// the first ']': drop both, turn the commas between them into '#'" while a '['
// is left; round k then takes the k-th '[' and the k-th ']' of the text as it
// came, so one pass does the same work. A round whose ']' is missing or lies
// before its '[' would never end: such a text is unreadable.
std::optional<std::string> flattenArrays(const std::string& text) {
  std::vector<std::size_t> opens, closes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') opens.push_back(i);
    if (text[i] == ']') closes.push_back(i);
  }
  if (opens.empty()) return text;
  std::vector<int> depthChange(text.size() + 1, 0);
  std::vector<bool> dropped(text.size(), false);
  for (std::size_t k = 0; k < opens.size(); ++k) {
    if (k >= closes.size() || closes[k] < opens[k]) return std::nullopt;
    ++depthChange[opens[k] + 1];
    --depthChange[closes[k]];
    dropped[opens[k]] = dropped[closes[k]] = true;
  }
  std::string out;
  out.reserve(text.size());
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    depth += depthChange[i];
    if (dropped[i]) continue;
    out += depth > 0 && text[i] == ',' ? '#' : text[i];
  }
  return out;
}

int32_t digitOf(char c) { return Reg::charToNum(std::string_view(&c, 1)); }

}  // namespace

void Reg::staticInit() {
  gameCompleteTime = 0;
  totalTries = 0;
  lastCompletionPercent = 0;
  oneHundredPercent = false;
  firstLoad = true;
  save = runtime::make<vorn::util::VxSave>();
}

int32_t Reg::setLastCompletion(int32_t percentage) {
  if (percentage > lastCompletionPercent) lastCompletionPercent = percentage;
  if (lastCompletionPercent > MAX_PERCENTAGE) lastCompletionPercent = MAX_PERCENTAGE;
  return lastCompletionPercent;
}

void Reg::clearData() {
  gameCompleteTime = 0;
  totalTries = 0;
  lastCompletionPercent = 0;
  oneHundredPercent = false;
}

void Reg::clearSave() {
  if (save->data && !save->data->get(FIELD_NAME).isNull()) save->data->set(FIELD_NAME, nullptr);
  save->erase();
  save->destroy();
  save->bind(SLOT_NAME);
}

bool Reg::saveGame(const runtime::Record& map) {
  if (!save || !save->data) return false;
  try {
    auto bytes = runtime::make<ByteArray>();
    bytes->writeUTF(printMap(map));
    bytes->compress();
    save->data->set(FIELD_NAME, Dynamic(bytes));
    // Only a store that really happened counts: the caller shows a save icon.
    return save->flush();
  } catch (const std::exception&) {
    return false;
  }
}

bool Reg::replaceSave(const runtime::Record& map) {
  if (!save) return false;
  if (!save->data) save->bind(SLOT_NAME);
  if (!save->data) return false;
  save->data->clear();
  return saveGame(map);
}

Reg::SaveMap Reg::loadGame() {
  if (!save || !save->data) return {};
  auto bytes = save->data->get(FIELD_NAME).as<ByteArray>();
  if (!bytes) return {};
  try {
    // Read from a copy: the field stays exactly as stored, also when it cannot
    // be read, so a damaged save is neither changed nor read differently later.
    auto copy = ByteArray::fromBytes(bytes->data);
    copy->uncompress(MAX_STORED_BYTES);
    return parseMap(copy->readUTF());
  } catch (const std::exception&) {
    return {};
  }
}

std::string Reg::printMap(const runtime::Record& map) {
  std::string text = "{";
  const auto& fields = map.fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ", ";
    text += fields[i].first + " => " + printValue(fields[i].second);
  }
  return text + "}";
}

std::string Reg::printValue(const Dynamic& value) {
  switch (value.kind()) {
    case Dynamic::Kind::Float:
      return plainDecimal(runtime::formatFloat(value.asFloat()));
    case Dynamic::Kind::Array: {
      std::string text = "[";
      const runtime::DynArray& items = *value.asArray();
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ",";
        text += printValue(items[i]);
      }
      return text + "]";
    }
    default:
      return value.toString();
  }
}

Reg::SaveMap Reg::parseMap(std::string text) {
  std::optional<std::string> flat = flattenArrays(without(text, " >{}"));
  if (!flat) return {};
  SaveMap map;
  for (std::string_view pair : split(*flat, ',')) {
    std::vector<std::string_view> parts = split(pair, '=');
    map[std::string(parts[0])] = parts.size() > 1 ? std::optional<std::string>(parts[1]) : std::nullopt;
  }
  return map;
}

int32_t Reg::parseInt(std::string_view text) {
  std::string s = cleanString(text);
  int32_t place = runtime::toInt(std::pow(10.0, double(s.size()) - 1));
  int32_t sum = 0;
  for (char c : s) {
    int32_t digit = digitOf(c);
    if (digit < 0) continue;
    sum = runtime::wrapAdd(sum, runtime::wrapMul(digit, place));
    place = runtime::toInt(place / 10.0);
  }
  return sum;
}

double Reg::parseFloat(std::string_view text) {
  std::string s = cleanString(text);
  std::size_t dot = s.find('.');
  double place = std::pow(10.0, double(dot != std::string::npos ? dot : s.size()) - 1);
  double sum = 0;
  for (char c : s) {
    int32_t digit = digitOf(c);
    if (digit < 0) continue;
    sum += digit * place;
    place /= 10;
  }
  return sum;
}

bool Reg::parseBool(std::string_view text) { return cleanString(text) == "true"; }

std::vector<std::string> Reg::parseArray(std::string_view text) {
  std::string s = cleanString(text);
  if (s.find(ARBITRARY_ARRAY_DELIMITER[0]) == std::string::npos)
    return s.empty() ? std::vector<std::string>{} : std::vector<std::string>{s};
  std::vector<std::string> items;
  for (std::string_view part : split(s, ARBITRARY_ARRAY_DELIMITER[0])) items.emplace_back(part);
  return items;
}

std::string Reg::cleanString(std::string_view text) { return without(text, " >"); }

int32_t Reg::charToNum(std::string_view text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return -1;
  return text[0] - '0';
}
