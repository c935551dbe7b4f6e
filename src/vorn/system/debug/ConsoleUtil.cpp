/*
 * Turns console text into values, members and calls. For a path, resolveObjectAndVariableFromMap
 * picks the root object by the first step, and resolveObjectAndVariable sends every step but the
 * last through resolveProperty, which reads the field and then its indices. List text goes through
 * parseArrayAt, which calls itself for nested lists. The functions keep no state between calls;
 * they signal failure by a null, empty or false result, in several cases with a message sent
 * through report.
 */
#include "vorn/system/debug/ConsoleUtil.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/debug/LogStyle.h"
#include "vorn/system/frontEnds/LogFrontEnd.h"
#include "vorn/util/VxEnumValue.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::system::debug {

using runtime::ClassInfo;
using runtime::Dynamic;
using runtime::DynArray;
using runtime::Ref;
using Kind = runtime::Dynamic::Kind;

namespace {

// Without a log front end the message is dropped, and the caller still gets its failure result.
void report(const std::string& message) {
  if (VxG::log) VxG::log->error(Dynamic(message));
}

// Returns one piece more than there are separators, so there is at least one: "a..b" gives "a", ""
// and "b", and an empty text gives one empty piece. Callers rely on this when they take the first
// or last piece unchecked. The pieces are views into the text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    std::size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A member of any value by name: fields and getters of objects, fields of
// records, statics of classes and the length of lists and texts.
Dynamic readProperty(const Dynamic& target, const std::string& name) {
  switch (target.kind()) {
    case Kind::Record: return target.asRecord()->get(name);
    case Kind::Object:
    case Kind::Bytes: return runtime::getField(target.asObject(), name);
    case Kind::Class: return target.asClass()->getStatic(name);
    case Kind::Array:
      return name == "length" ? Dynamic(static_cast<int32_t>(target.asArray()->size())) : Dynamic();
    case Kind::String:
      return name == "length" ? Dynamic(static_cast<int32_t>(target.asString().size())) : Dynamic();
    default: return Dynamic();
  }
}

// Objects, records, texts, lists and classes; not numbers, booleans,
// function values or enumeration values.
bool isValidObject(const Dynamic& value) {
  switch (value.kind()) {
    // Enumeration values have the kind Object too, so only the cast tells them apart.
    case Kind::Object: return !value.as<util::VxEnumValue>();
    case Kind::Bytes:
    case Kind::Record:
    case Kind::String:
    case Kind::Array:
    case Kind::Class: return true;
    default: return false;
  }
}

// The part after the last "." of the value's class name ("null" for values
// without a class), as messages name it.
std::string simpleClassName(const Dynamic& value) {
  std::string name;
  switch (value.kind()) {
    case Kind::Class: name = value.asClass()->name(); break;
    case Kind::Object:
    case Kind::Bytes: name = value.asObject()->classInfo().name(); break;
    case Kind::String: name = "String"; break;
    case Kind::Array: name = "Array"; break;
    default: return "null";
  }
  // Both separators are brought to "." first: "vorn::VxG" becomes "vorn.VxG", and the part after
  // the last dot is "VxG".
  for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
    name.replace(at, 2, ".");
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string noField(const Dynamic& value, std::string_view field) {
  return "'" + simpleClassName(value) + "' does not have a field '" + std::string(field) + "'";
}

// The instance members of a class and its superclasses, root first, each name once.
std::vector<std::string> instanceFieldNames(const ClassInfo* cls) {
  // Gathered from the class upwards and then walked in reverse. A name declared again in a
  // subclass keeps the place of its first appearance nearer the root.
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = cls; c; c = c->super()) chain.push_back(c);
  std::vector<std::string> names;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const std::string& name : (*it)->ownMemberNames()) {
      const runtime::MemberInfo* member = (*it)->find(name);
      if (member && !member->isStatic && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    }
  return names;
}

}  // namespace

bool ConsoleUtil::callFunction(const Ref<runtime::Function>& function, const Ref<DynArray>& args) {
  if (!function) return false;
  // Stands in for a null argument list, which counts as no arguments.
  const DynArray none;
  const DynArray& list = args ? *args : none;
  try {
    function->call(list);
    return true;
  } catch (const runtime::ArgumentError& e) {
    if (e.errorID() != runtime::ArgumentError::ARGUMENT_COUNT_MISMATCH) return false;
    // The fifth digit of the message, after the four of the error number.
    std::string digits = util::VxStringUtil::filterDigits(e.message());
    // If the digits of the message are "106323", the one at position 4 is '2', so two arguments
    // are expected.
    std::size_t expected = digits.size() > 4 ? static_cast<std::size_t>(digits[4] - '0') : 0;
    // Only a surplus can be cut. With two expected, one argument gives false, while three lead to
    // a second call with the first two.
    if (list.size() <= expected) return false;
    // This call is outside the try block, so its errors reach the caller, argument errors
    // included.
    function->call(DynArray(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(expected)));
    return true;
  }
}

Dynamic ConsoleUtil::findCommand(const std::string& alias, const Ref<DynArray>& commands) {
  if (!commands) return Dynamic();
  const std::size_t count = commands->size();
  // The count is taken once and the live size is checked as well: commands added during the search
  // are not visited, and a list that shrinks ends it.
  for (std::size_t i = 0; i < count && i < commands->size(); ++i) {
    const Dynamic& command = (*commands)[i];
    Ref<DynArray> aliases;
    try {
      aliases = readProperty(command, "aliases").asArray();
    } catch (const std::exception&) {
      continue;  // a record whose aliases cannot be read names no command
    }
    if (!aliases) continue;
    for (const Dynamic& name : *aliases)
      if (name.kind() == Kind::String && name.asString() == alias) return command;
  }
  return Dynamic();
}

Dynamic ConsoleUtil::resolveProperty(const Dynamic& object, const std::string& step) {
  // For "members[2][0]" the pieces are "members", "2]" and "0]", which give the field "members"
  // and the indices 2 and 0. Every index is parsed before anything is read, so a malformed step
  // touches no member.
  std::vector<std::string_view> pieces = split(step, '[');
  const std::string field(pieces[0]);
  std::vector<int32_t> indices;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    std::string_view piece = pieces[i];
    std::optional<int32_t> index;
    if (!piece.empty() && piece.back() == ']') index = runtime::parseIntPrefix(piece.substr(0, piece.size() - 1));
    if (!index) {
      report(noField(object, field));
      return Dynamic();
    }
    indices.push_back(*index);
  }
  Dynamic value = object;
  try {
    value = object.isNull() ? Dynamic() : readProperty(object, field);
    for (int32_t index : indices) {
      // This reference keeps the list alive while value, which may be its only other holder here,
      // is overwritten from one of its elements.
      Ref<DynArray> array = value.asArray();
      // The size is made signed so that a negative index is not turned into a huge unsigned one.
      // In a list of three, index 3 is reported, while -1 passes this test and gives null below
      // without a message.
      if (!array || index >= static_cast<int64_t>(array->size())) {
        report("'" + simpleClassName(value) + "' does not have index '" + runtime::formatInt(index) +
               "' or is not an Array");
        return Dynamic();
      }
      value = index < 0 ? Dynamic() : (*array)[static_cast<std::size_t>(index)];
    }
  } catch (const std::exception&) {
    // If reading the field raised, value is still the starting object, so the message names the
    // object that was asked.
    report(noField(value, field));
    return Dynamic();
  }
  return value;
}

std::optional<ConsoleUtil::PathResult> ConsoleUtil::resolveObjectAndVariable(const std::string& path,
                                                                             const Dynamic& object) {
  std::vector<std::string_view> steps = split(path, '.');
  // A path of one step is returned with the object unchecked, even a null one. This includes the
  // empty path.
  if (steps.size() == 1) return PathResult{object, path};
  if (!isValidObject(object)) {
    report("'" + simpleClassName(object) + "' is not a valid Object");
    return std::nullopt;
  }
  Dynamic current = object;
  // For "a.b.c" this resolves a and b and leaves "c" as a name for the caller to use. The last
  // step is not parsed, so any brackets stay in it: "a.b[2]" gives "b[2]". A null on the way ends
  // the walk, as there is nothing to look further into.
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    current = resolveProperty(current, std::string(steps[i]));
    if (current.isNull()) return std::nullopt;
  }
  return PathResult{current, std::string(steps.back())};
}

std::optional<ConsoleUtil::PathResult> ConsoleUtil::resolveObjectAndVariableFromMap(
    const std::string& path, const Ref<runtime::Record>& objects) {
  // "player.pos.x" splits into "player" and "pos.x"; a path without a dot leaves the rest empty,
  // and the result is then the mapped object with an empty variable name. A null map gives a null
  // object, so callers have to check the object in the result as well.
  std::size_t dot = path.find('.');
  std::string first = path.substr(0, dot);
  std::string rest = dot == std::string::npos ? "" : path.substr(dot + 1);
  return resolveObjectAndVariable(rest, objects ? objects->get(first) : Dynamic());
}

std::vector<std::string> ConsoleUtil::getInstanceFieldsAdvanced(const ClassInfo* cls,
                                                                int32_t numSuperClassesToInclude) {
  std::vector<std::string> names = instanceFieldNames(cls);
  if (numSuperClassesToInclude < 0 || !cls) return names;
  std::vector<const ClassInfo*> supers;
  // Inserting at the front puts the root first, so the nearest superclasses are at the end.
  for (const ClassInfo* c = cls->super(); c; c = c->super()) supers.insert(supers.begin(), c);
  // The cap keeps the unsigned subtraction in the loop below from wrapping when more superclasses
  // are asked for than exist.
  std::size_t kept = std::min(static_cast<std::size_t>(numSuperClassesToInclude), supers.size());
  // With superclasses A, B, C from the root and one to include, the names of A and B are removed
  // and those that C adds stay. Removal goes by name, so a member that the class declares again is
  // removed too.
  for (std::size_t k = 0; k < supers.size() - kept; ++k)
    for (const std::string& name : instanceFieldNames(supers[k])) {
      auto found = std::find(names.begin(), names.end(), name);
      if (found != names.end()) names.erase(found);
    }
  return names;
}

std::optional<bool> ConsoleUtil::parseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

Ref<DynArray> ConsoleUtil::parseArray(std::string_view text) { return parseArrayAt(text, 0); }

Ref<DynArray> ConsoleUtil::parseArrayAt(std::string_view text, int32_t depth) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return nullptr;
  // The outermost list has depth 0, so depths 0 to 63 are parsed. The limit bounds the recursion,
  // and with it the stack that a long run of "[" can use.
  if (depth >= MAX_ARRAY_DEPTH) {
    report("ConsoleUtil: lists nested deeper than " + runtime::formatInt(MAX_ARRAY_DEPTH) + " are refused");
    return nullptr;
  }
  std::string_view inner = text.substr(1, text.size() - 2);
  // The flag is not a depth count: any "]" clears it.
  std::vector<std::string_view> items;
  // Keeps the commas of an inner list from splitting the outer one: "1,[2,3],4" gives the items
  // "1", "[2,3]" and "4".
  bool inBrackets = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (c == ',' && !inBrackets) {
      items.push_back(inner.substr(start, i - start));
      start = i + 1;
    } else if (c == '[') {
      inBrackets = true;
    } else if (c == ']') {
      inBrackets = false;
    }
  }
  // The last item has no comma after it. For "[]" this adds one empty item, so the loop below
  // still runs once.
  items.push_back(inner.substr(start));

  auto values = runtime::newArray();
  for (std::string_view raw : items) {
    std::string_view item = trim(raw);
    if (std::optional<bool> flag = parseBool(item)) {
      values->push_back(Dynamic(*flag));
      continue;
    }
    double number = runtime::parseFloatPrefix(item);
    if (!std::isnan(number)) {
      values->push_back(Dynamic(number));
      continue;
    }
    std::size_t firstQuote = item.find('"');
    std::size_t lastQuote = item.rfind('"');
    // Two different quotes are needed; a single one is found by both searches at the same place.
    // For an item of a b in quotes they are at 0 and 4, and the three characters between them are
    // kept.
    if (firstQuote != std::string_view::npos && firstQuote != lastQuote) {
      values->push_back(Dynamic(item.substr(firstQuote + 1, lastQuote - firstQuote - 1)));
      continue;
    }
    // Whatever is not a boolean, number or quoted text has to be a list. One item that fails makes
    // the whole result null, so no partly filled list is returned.
    Ref<DynArray> nested = parseArrayAt(item, depth + 1);
    if (!nested) return nullptr;
    values->push_back(Dynamic(nested));
  }
  return values;
}

void ConsoleUtil::log(const Dynamic& text) {
  if (VxG::log) VxG::log->advanced(Dynamic(runtime::newArray({text})), LogStyle::CONSOLE, true);
}

void ConsoleUtil::staticInit() { staticClass(); }

}  // namespace vorn::system::debug
