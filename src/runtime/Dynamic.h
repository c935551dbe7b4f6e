#pragma once
// The dynamic value: a small closed variant for save-slot records, by-name
// member access and the few places where a value's kind is decided at run time.
// Arrays, records, byte buffers, objects and functions are held by reference.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/Callback.h"
#include "runtime/Object.h"

namespace runtime {

class Dynamic;
class ClassInfo;

using DynArray = std::vector<Dynamic>;

// The bytes of a byte array; the platform's byte array builds on it.
class Bytes : public Object {
  VORN_CLASS()
 public:
  std::vector<uint8_t> data;
};

// An insertion-ordered record from field name to value. An absent field reads null.
class Record;

class Function;

class Dynamic {
 public:
  enum class Kind { Null, Bool, Int, Float, String, Bytes, Array, Record, Object, Function, Class };

  Dynamic() = default;
  Dynamic(std::nullptr_t) {}
  Dynamic(bool v) : value_(v) {}
  Dynamic(int32_t v) : value_(v) {}
  Dynamic(double v) : value_(v) {}
  Dynamic(const char* v) : value_(std::string(v)) {}
  Dynamic(std::string v) : value_(std::move(v)) {}
  Dynamic(std::string_view v) : value_(std::string(v)) {}
  Dynamic(Ref<DynArray> v);
  Dynamic(const ClassInfo* v);
  template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
  Dynamic(const Ref<T>& v) {
    assignObject(std::static_pointer_cast<Object>(std::const_pointer_cast<std::remove_const_t<T>>(v)));
  }

  Kind kind() const;
  bool isNull() const { return kind() == Kind::Null; }
  bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }

  // Conversions; a value of another kind reads as null does (false, 0, "").
  bool asBool() const;
  int32_t asInt() const;     // Floats through toInt
  double asFloat() const;    // Ints widened
  std::string asString() const;  // the text of a String; others as toString
  Ref<DynArray> asArray() const;
  Ref<Record> asRecord() const;
  Ref<Bytes> asBytes() const;
  Ref<Function> asFunction() const;
  const ClassInfo* asClass() const;
  Ref<Object> asObject() const;  // any referenced value that is an Object
  template <class T>
  Ref<T> as() const {
    return std::dynamic_pointer_cast<T>(asObject());
  }

  // The value-to-text rule: "%d", "%.10g", "null", "true"/"false", the text
  // itself, or the object's toString. An array or record inside itself prints
  // there as "<cycle>", and one nested more than 32 deep as "<...>".
  std::string toString() const;

  // Scalars compare by value (an Int equals the Float of the same value, NaN
  // equals nothing); referenced values by identity.
  friend bool operator==(const Dynamic& a, const Dynamic& b);

 private:
  void assignObject(Ref<Object> object);

  std::variant<std::monostate, bool, int32_t, double, std::string, Ref<DynArray>, const ClassInfo*,
               Ref<Object>>
      value_;
  Kind objectKind_ = Kind::Object;  // which kind a held Object is
};

class Record : public Object {
  VORN_CLASS()
 public:
  bool has(std::string_view name) const;
  Dynamic get(std::string_view name) const;
  void set(std::string_view name, Dynamic value);
  bool remove(std::string_view name);
  void clear();
  std::size_t size() const { return fields_.size(); }
  const std::vector<std::pair<std::string, Dynamic>>& fields() const { return fields_; }
  std::string toString() const override;

 private:
  std::vector<std::pair<std::string, Dynamic>> fields_;
  std::unordered_map<std::string, std::size_t> index_;
};

// A function value, called with dynamic arguments. One made with an arity
// takes exactly that many: another count raises the platform's
// ArgumentError 1063; without one (-1) any count is accepted.
class Function : public Object {
  VORN_CLASS()
 public:
  void init(Callback<Dynamic(const DynArray&)> fn, int32_t arity = -1);
  Dynamic call(const DynArray& args) const;
  const Callback<Dynamic(const DynArray&)>& callback() const { return fn_; }
  int32_t arity() const { return arity_; }

 private:
  Callback<Dynamic(const DynArray&)> fn_;
  int32_t arity_ = -1;
};

// Shorthand for a new shared array.
inline Ref<DynArray> newArray(DynArray values = {}) { return std::make_shared<DynArray>(std::move(values)); }

}  // namespace runtime
