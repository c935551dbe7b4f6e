/*
 * Implements a value that can hold null, a primitive, a string, an array, a class or an object,
 * along with the record and function objects it may refer to. The accessors test which alternative
 * value_ holds and fall back to a neutral result instead of throwing. Printing recurses between
 * Dynamic::toString and Record::toString, which share a per-thread stack of open containers
 * through PrintScope.
 */
#include "runtime/Dynamic.h"

#include <cmath>

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"

namespace runtime {

namespace {

// The arrays and records whose text is being made on this thread, outermost
// first. One met again inside itself prints as a mark instead of recursing
// for ever, and so does one nested past the bound (a long chain of distinct
// containers), so that printing any value stays within the stack.
constexpr int kMaxPrintDepth = 32;
thread_local const void* printing[kMaxPrintDepth];
thread_local int printDepth = 0;

// Lists a container as being printed for as long as the scope lives. Scopes nest like the calls
// that make them, so lowering printDepth removes the right entry. A container met twice side by
// side prints in full both times, because its first scope has ended by then.
class PrintScope {
 public:
  explicit PrintScope(const void* container) {
    for (int i = 0; i < printDepth; ++i)
      if (printing[i] == container) {
        mark_ = "<cycle>";
        return;
      }
    // Containers 1 to 32 are entered; one nested inside the 32nd prints as the mark.
    if (printDepth == kMaxPrintDepth) {
      mark_ = "<...>";
      return;
    }
    printing[printDepth++] = container;
    entered_ = true;
  }
  ~PrintScope() {
    // A scope that only produced a mark added no entry, so it must not remove its parent's.
    if (entered_) --printDepth;
  }
  // A copy would lower printDepth a second time for one entry.
  PrintScope(const PrintScope&) = delete;
  PrintScope& operator=(const PrintScope&) = delete;

  // The text to print in place of the container, or null to print it.
  const char* mark() const { return mark_; }

 private:
  const char* mark_ = nullptr;
  bool entered_ = false;
};

}  // namespace

const ClassInfo& Bytes::staticClass() {
  static const ClassInfo info("runtime.Bytes", &Object::staticClass());
  return info;
}

const ClassInfo& Function::staticClass() {
  static const ClassInfo info("runtime.Function", &Object::staticClass());
  return info;
}

void Function::init(Callback<Dynamic(const DynArray&)> fn, int32_t arity) {
  fn_ = std::move(fn);
  arity_ = arity;
}

// A negative arity accepts any number of arguments. The count is checked even when no callable is
// set; such a function returns null.
Dynamic Function::call(const DynArray& args) const {
  if (arity_ >= 0 && args.size() != static_cast<std::size_t>(arity_))
    throw ArgumentError(ArgumentError::ARGUMENT_COUNT_MISMATCH,
                        "Error #1063: Argument count mismatch. Expected " + formatInt(arity_) + ", got " +
                            formatInt(static_cast<int32_t>(args.size())) + ".");
  return fn_ ? fn_(args) : Dynamic();
}

// A null reference leaves the value Null rather than an array without storage, which is why
// toString can dereference the array unchecked.
Dynamic::Dynamic(Ref<DynArray> v) {
  if (v) value_ = std::move(v);
}

Dynamic::Dynamic(const ClassInfo* v) {
  if (v) value_ = v;
}

// The kind is settled once, while the object is stored, so kind() needs no casts later. Subclasses
// count as their base: an object derived from Bytes gets Kind::Bytes. A null object changes
// nothing.
void Dynamic::assignObject(Ref<Object> object) {
  if (!object) return;
  if (dynamic_cast<Record*>(object.get()))
    objectKind_ = Kind::Record;
  else if (dynamic_cast<Bytes*>(object.get()))
    objectKind_ = Kind::Bytes;
  else if (dynamic_cast<Function*>(object.get()))
    objectKind_ = Kind::Function;
  else
    objectKind_ = Kind::Object;
  value_ = std::move(object);
}

Dynamic::Kind Dynamic::kind() const {
  // The numbers are positions in the variant, so they must follow the order in which value_
  // declares its alternatives. The last one holds objects, whose finer kind is in objectKind_.
  switch (value_.index()) {
    case 0: return Kind::Null;
    case 1: return Kind::Bool;
    case 2: return Kind::Int;
    case 3: return Kind::Float;
    case 4: return Kind::String;
    case 5: return Kind::Array;
    case 6: return Kind::Class;
    default: return objectKind_;
  }
}

// There is no truthiness here: the integer 1 and a non-empty string both give false.
bool Dynamic::asBool() const {
  if (auto b = std::get_if<bool>(&value_)) return *b;
  return false;
}

int32_t Dynamic::asInt() const {
  if (auto i = std::get_if<int32_t>(&value_)) return *i;
  // Only numbers convert; a string holding digits gives 0.
  if (auto f = std::get_if<double>(&value_)) return toInt(*f);
  return 0;
}

double Dynamic::asFloat() const {
  if (auto f = std::get_if<double>(&value_)) return *f;
  if (auto i = std::get_if<int32_t>(&value_)) return *i;
  return 0;
}

std::string Dynamic::asString() const {
  if (auto s = std::get_if<std::string>(&value_)) return *s;
  // Null gives empty text here, while toString gives the word "null".
  if (isNull()) return {};
  return toString();
}

Ref<DynArray> Dynamic::asArray() const {
  if (auto a = std::get_if<Ref<DynArray>>(&value_)) return *a;
  return nullptr;
}

Ref<Object> Dynamic::asObject() const {
  if (auto o = std::get_if<Ref<Object>>(&value_)) return *o;
  return nullptr;
}

// Testing the kind first makes a value of another kind give null.
Ref<Record> Dynamic::asRecord() const { return kind() == Kind::Record ? as<Record>() : nullptr; }
Ref<Bytes> Dynamic::asBytes() const { return kind() == Kind::Bytes ? as<Bytes>() : nullptr; }
Ref<Function> Dynamic::asFunction() const { return kind() == Kind::Function ? as<Function>() : nullptr; }

const ClassInfo* Dynamic::asClass() const {
  if (auto c = std::get_if<const ClassInfo*>(&value_)) return *c;
  return nullptr;
}

std::string Dynamic::toString() const {
  switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return asBool() ? "true" : "false";
    case Kind::Int: return formatInt(std::get<int32_t>(value_));
    case Kind::Float: return formatFloat(std::get<double>(value_));
    case Kind::String: return std::get<std::string>(value_);
    case Kind::Class: return asClass()->name();
    case Kind::Array: {
      // Entered before the items are visited. An array holding 1 and itself prints as
      // "[1,<cycle>]": the inner call finds the same address already listed.
      PrintScope scope(asArray().get());
      if (scope.mark()) return scope.mark();
      std::string text = "[";
      const DynArray& items = *asArray();
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) text += ",";
        text += items[i].toString();
      }
      return text + "]";
    }
    // Records come this way as well and open their own scope in Record::toString.
    default: return asObject()->toString();
  }
}

// Numbers compare by value across kinds, so 1 equals 1.0, and NaN differs even from itself.
// Otherwise both sides must hold the same alternative: strings compare by content, arrays and
// objects by identity, and true does not equal 1.
bool operator==(const Dynamic& a, const Dynamic& b) {
  if (a.isNumber() && b.isNumber()) {
    if (a.kind() == Dynamic::Kind::Int && b.kind() == Dynamic::Kind::Int) return a.asInt() == b.asInt();
    return a.asFloat() == b.asFloat();
  }
  return a.value_ == b.value_;
}

const ClassInfo& Record::staticClass() {
  static const ClassInfo info("runtime.Record", &Object::staticClass());
  return info;
}

bool Record::has(std::string_view name) const { return index_.count(std::string(name)) != 0; }

// A missing field and a field holding null both give null; has tells them apart.
Dynamic Record::get(std::string_view name) const {
  auto it = index_.find(std::string(name));
  return it == index_.end() ? Dynamic() : fields_[it->second].second;
}

// Fields keep the order of their first setting, since overwriting leaves the place unchanged.
// index_ maps each name to its place in fields_, and the two must change together.
void Record::set(std::string_view name, Dynamic value) {
  std::string key(name);
  auto it = index_.find(key);
  if (it != index_.end()) {
    fields_[it->second].second = std::move(value);
    return;
  }
  // Done before the append, while fields_.size() is still the new field's place and key has not
  // been moved from.
  index_.emplace(key, fields_.size());
  fields_.emplace_back(std::move(key), std::move(value));
}

bool Record::remove(std::string_view name) {
  auto it = index_.find(std::string(name));
  if (it == index_.end()) return false;
  // Saved first, because erasing the entry invalidates the iterator.
  std::size_t at = it->second;
  index_.erase(it);
  fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(at));
  // Closes the gap in the places: with a, b, c at 0, 1, 2, removing a moves b to 0 and c to 1. The
  // cost grows with the number of fields.
  for (auto& entry : index_)
    if (entry.second > at) --entry.second;
  return true;
}

void Record::clear() {
  fields_.clear();
  index_.clear();
}

// Fields a = 1 and b = 2 print as "{ a : 1, b : 2 }", and an empty record as "{ }".
std::string Record::toString() const {
  PrintScope scope(this);
  if (scope.mark()) return scope.mark();
  std::string text = "{ ";
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i) text += ", ";
    text += fields_[i].first + " : " + fields_[i].second.toString();
  }
  return text + (fields_.empty() ? "}" : " }");
}

}  // namespace runtime
