#pragma once
// Members by name. Each class registers, once, a table of the members that are
// read, written or called by name (tweens, bars that follow a field, the debug
// console); class names are dotted strings ("vorn.math.VxPoint"). A class's
// table lives beside it in a file of its own (VxPointNames.cpp):
//
//   const ClassInfo& VxPoint::staticClass() {
//     static const ClassInfo info("vorn.math.VxPoint", &Object::staticClass(), [](ClassInfo& c) {
//       ClassBuilder<VxPoint>(c)
//           .prop("x", &VxPoint::x, &VxPoint::set_x)
//           .method(VORN_METHOD(VxPoint, set))
//           .method(VORN_METHOD(VxPoint, addPoint), required(0))
//           .creatable(VORN_INIT(VxPoint));
//     });
//     return info;
//   }
//
// A method, static function or constructor registered through VORN_METHOD,
// VORN_OVERLOAD or VORN_INIT takes its parameter types from the C++
// signature and is called by its name, so an argument a caller leaves out
// takes the header's own default (see "Calls by name" below).
//
// A plain write stores a field directly; a property write goes through the
// field's setter where it has one.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Error.h"

namespace runtime {

// Arguments of a call by name. A missing or null number reads as 0 unless a
// default is given.
class CallArgs {
 public:
  CallArgs() = default;
  CallArgs(const DynArray& args) : args_(&args) {}

  std::size_t size() const { return args_ ? args_->size() : 0; }
  bool has(std::size_t i) const { return i < size() && !(*args_)[i].isNull(); }
  Dynamic operator[](std::size_t i) const { return i < size() ? (*args_)[i] : Dynamic(); }

  double num(std::size_t i, double fallback = 0) const { return has(i) ? (*args_)[i].asFloat() : fallback; }
  int32_t integer(std::size_t i, int32_t fallback = 0) const { return has(i) ? (*args_)[i].asInt() : fallback; }
  bool boolean(std::size_t i, bool fallback = false) const { return has(i) ? (*args_)[i].asBool() : fallback; }
  std::string str(std::size_t i, std::string fallback = {}) const {
    return has(i) ? (*args_)[i].asString() : fallback;
  }
  std::optional<double> optNum(std::size_t i) const {
    return has(i) ? std::optional<double>((*args_)[i].asFloat()) : std::nullopt;
  }
  template <class T>
  Ref<T> obj(std::size_t i) const {
    return has(i) ? (*args_)[i].as<T>() : nullptr;
  }

  // An argument that must be present: "Null Object Reference" when it is
  // missing or null, "Invalid Cast" when it is of another class.
  template <class T>
  Ref<T> require(std::size_t i) const {
    if (!has(i)) throw Error("Null Object Reference");
    Ref<T> value = (*args_)[i].as<T>();
    if (!value) throw Error("Invalid Cast");
    return value;
  }
  DynArray& requireArray(std::size_t i) const {
    if (!has(i)) throw Error("Null Object Reference");
    Ref<DynArray> array = (*args_)[i].asArray();
    if (!array) throw Error("Invalid Cast");
    return *array;
  }

 private:
  const DynArray* args_ = nullptr;
};

// How many arguments a method or constructor takes by name: `params` at most,
// of which the first `required` have no default. Unknown (-1) for a body that
// reads its CallArgs itself.
struct Arity {
  int32_t required = -1;
  int32_t params = -1;
  bool known() const { return params >= 0; }
};

struct MemberInfo {
  std::string name;
  bool isStatic = false;
  Arity arity;  // of a method
  std::function<Dynamic(Object*)> get;                         // reading; empty if not readable
  std::function<void(Object*, const Dynamic&)> set;            // plain write; empty if read only
  std::function<void(Object*, const Dynamic&)> setProperty;    // write through the setter
  std::function<Dynamic(Object*, const CallArgs&)> call;       // a method; empty for fields

  bool isMethod() const { return static_cast<bool>(call); }
};

class ClassInfo {
 public:
  // Registers the class under its name; describe adds its members.
  ClassInfo(std::string name, const ClassInfo* super, const std::function<void(ClassInfo&)>& describe = nullptr);
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  const std::string& name() const { return name_; }
  std::string shortName() const;  // the part after the last dot
  const ClassInfo* super() const { return super_; }
  bool isA(const ClassInfo& other) const;

  // The member of this name, looked up in this class and then its bases.
  const MemberInfo* find(std::string_view name) const;
  // Names of this class's own members, in registration order.
  std::vector<std::string> ownMemberNames() const;

  // Makes an instance with no arguments, as a class passed as a value does.
  bool canCreate() const { return static_cast<bool>(factory_); }
  Ref<Object> createInstance() const;
  // Makes an instance with constructor arguments given by name; with none,
  // as above. A class without a constructor by name, or given more arguments
  // than its constructor takes, refuses them with an error.
  Ref<Object> createInstance(const DynArray& args) const;

  // Static members by name.
  Dynamic getStatic(std::string_view name) const;
  void setStatic(std::string_view name, const Dynamic& value, bool asProperty = false) const;
  Dynamic callStatic(std::string_view name, const DynArray& args = {}) const;

  void add(MemberInfo member);
  void setFactory(std::function<Ref<Object>()> factory) { factory_ = std::move(factory); }
  // The constructor by name, taking at most `arity.params` arguments.
  void setConstructor(Arity arity, std::function<Ref<Object>(const CallArgs&)> construct) {
    arity_ = arity;
    constructor_ = std::move(construct);
  }
  void setConstructor(std::size_t arity, std::function<Ref<Object>(const CallArgs&)> construct) {
    setConstructor(Arity{-1, static_cast<int32_t>(arity)}, std::move(construct));
  }
  // The constructor's arity, unknown without a constructor by name.
  Arity constructorArity() const { return constructor_ ? arity_ : Arity(); }

  // The C++ class whose members the table describes, where a builder of that
  // class filled it (null for static members alone); the member check maps
  // tables to headers by it.
  const std::type_info* cppType() const { return cppType_; }
  void setCppType(const std::type_info& type) {
    if (!cppType_) cppType_ = &type;
  }

 private:
  std::string name_;
  const ClassInfo* super_;
  std::vector<MemberInfo> members_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::function<Ref<Object>()> factory_;
  std::function<Ref<Object>(const CallArgs&)> constructor_;
  Arity arity_;
  const std::type_info* cppType_ = nullptr;
};

// The registered class of a dotted name, or null. Classes register when their
// staticClass() first runs; the bootstrap of statics runs each one.
const ClassInfo* findClass(std::string_view name);
// Every registered class, ordered by name.
std::vector<const ClassInfo*> registeredClasses();

// Instance members by name (static members of the object's class are found too).
bool hasField(const Ref<Object>& object, std::string_view name);
Dynamic getField(const Ref<Object>& object, std::string_view name);
void setField(const Ref<Object>& object, std::string_view name, const Dynamic& value);
void setProperty(const Ref<Object>& object, std::string_view name, const Dynamic& value);
Dynamic callMethod(const Ref<Object>& object, std::string_view name, const DynArray& args = {});

// Writes element `index` of a list value (growing it with nulls to reach the
// index). A list read by name from a member that holds a C++ list (a
// std::vector field, a group's members) is a copy made by the read: its
// element write is also written back into the member, as a property write of
// the whole list read afresh, so it reaches the member; where the member
// cannot be written the write is refused with an error before anything
// changes. Any other list is written in place.
void setElement(const Dynamic& list, int32_t index, const Dynamic& value);

// Conversion between C++ member types and dynamic values. A type of another
// layer (a platform value, a callback) converts by a specialisation of
// ToDynamic, FromDynamic and DynamicFits beside it.
template <class T>
struct ToDynamic {
  static Dynamic convert(const T& value) { return Dynamic(value); }  // references to objects
};

template <class T>
Dynamic toDynamic(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string>)
    return Dynamic(value);
  else if constexpr (std::is_enum_v<T>)
    return Dynamic(static_cast<int32_t>(value));
  else if constexpr (std::is_integral_v<T>)
    return Dynamic(static_cast<int32_t>(value));
  else if constexpr (std::is_floating_point_v<T>)
    return Dynamic(static_cast<double>(value));
  else if constexpr (std::is_same_v<T, Dynamic>)
    return value;
  else
    return ToDynamic<T>::convert(value);
}

template <class T>
struct FromDynamic {
  static T convert(const Dynamic& v) {
    if constexpr (std::is_same_v<T, bool>)
      return v.asBool();
    else if constexpr (std::is_same_v<T, std::string>)
      return v.asString();
    else if constexpr (std::is_same_v<T, Dynamic>)
      return v;
    else if constexpr (std::is_enum_v<T>)
      return static_cast<T>(v.asInt());
    else if constexpr (std::is_integral_v<T>)
      return static_cast<T>(v.asInt());
    else if constexpr (std::is_floating_point_v<T>)
      return static_cast<T>(v.asFloat());
    else
      static_assert(sizeof(T) == 0, "no conversion from Dynamic");
  }
};
template <class U>
struct FromDynamic<Ref<U>> {
  static Ref<U> convert(const Dynamic& v) {
    if constexpr (std::is_same_v<U, DynArray>)
      return v.asArray();
    else
      return v.as<U>();
  }
};
template <class U>
struct FromDynamic<std::vector<Ref<U>>> {
  static std::vector<Ref<U>> convert(const Dynamic& v) {
    std::vector<Ref<U>> out;
    if (auto array = v.asArray())
      for (const Dynamic& item : *array) out.push_back(item.as<U>());
    return out;
  }
};

template <class T>
T fromDynamic(const Dynamic& v) {
  return FromDynamic<T>::convert(v);
}

// Which values a member of type T takes in a write by name: a value of its own
// kind (any number for a number), or null (a null reference, and 0, false or
// "" for a scalar). Anything else is refused.
template <class T>
struct DynamicFits {
  static bool check(const Dynamic& v) {
    if constexpr (std::is_same_v<T, Dynamic>)
      return true;
    else if constexpr (std::is_same_v<T, bool>)
      return v.isNull() || v.kind() == Dynamic::Kind::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
      return v.isNull() || v.kind() == Dynamic::Kind::String;
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
      return v.isNull() || v.isNumber();
    else
      static_assert(sizeof(T) == 0, "no check for writes of this type by name");
  }
};
template <class U>
struct DynamicFits<Ref<U>> {
  static bool check(const Dynamic& v) {
    if constexpr (std::is_same_v<U, DynArray>)
      return v.isNull() || v.kind() == Dynamic::Kind::Array;
    else
      return v.isNull() || v.as<U>() != nullptr;
  }
};
template <class U>
struct DynamicFits<std::vector<U>> {
  static bool check(const Dynamic& v) {
    if (v.isNull()) return true;
    auto array = v.asArray();
    if (!array) return false;
    for (const Dynamic& item : *array)
      if (!DynamicFits<U>::check(item)) return false;
    return true;
  }
};

template <>
struct FromDynamic<const ClassInfo*> {
  static const ClassInfo* convert(const Dynamic& v) { return v.asClass(); }
};
template <>
struct DynamicFits<const ClassInfo*> {
  static bool check(const Dynamic& v) { return v.isNull() || v.kind() == Dynamic::Kind::Class; }
};

// The conversion of a write by name: "Invalid Cast" for a value the member
// does not take, raised before anything is stored.
template <class T>
T castDynamic(const Dynamic& v) {
  if (!DynamicFits<T>::check(v)) throw Error("Invalid Cast");
  return fromDynamic<T>(v);
}

template <class U>
Dynamic toDynamic(const std::vector<Ref<U>>& values) {
  auto array = newArray();
  for (const auto& item : values) array->push_back(Dynamic(item));
  return Dynamic(array);
}
template <class U>
Dynamic toDynamic(const std::vector<U>& values) {
  auto array = newArray();
  for (const auto& item : values) array->push_back(toDynamic(item));
  return Dynamic(array);
}
template <class U>
struct FromDynamic<std::vector<U>> {
  static std::vector<U> convert(const Dynamic& v) {
    std::vector<U> out;
    if (auto array = v.asArray())
      for (const Dynamic& item : *array) out.push_back(fromDynamic<U>(item));
    return out;
  }
};

// A list held by reference (std::make_shared) reads as a new array of its
// elements, and null as null; a write stores a new list, or null.
template <class U>
  requires(!std::is_same_v<U, Dynamic>)
struct FromDynamic<Ref<std::vector<U>>> {
  static Ref<std::vector<U>> convert(const Dynamic& v) {
    return v.isNull() ? nullptr : std::make_shared<std::vector<U>>(fromDynamic<std::vector<U>>(v));
  }
};
template <class U>
  requires(!std::is_same_v<U, Dynamic>)
struct DynamicFits<Ref<std::vector<U>>> {
  static bool check(const Dynamic& v) { return DynamicFits<std::vector<U>>::check(v); }
};
template <class U>
  requires(!std::is_same_v<U, Dynamic>)
struct ToDynamic<Ref<std::vector<U>>> {
  static Dynamic convert(const Ref<std::vector<U>>& list) { return list ? toDynamic(*list) : Dynamic(); }
};

// An optional value: null is none.
template <class U>
struct FromDynamic<std::optional<U>> {
  static std::optional<U> convert(const Dynamic& v) {
    return v.isNull() ? std::nullopt : std::optional<U>(fromDynamic<U>(v));
  }
};
template <class U>
struct DynamicFits<std::optional<U>> {
  static bool check(const Dynamic& v) { return v.isNull() || DynamicFits<U>::check(v); }
};
template <class U>
Dynamic toDynamic(const std::optional<U>& value) {
  return value ? toDynamic(*value) : Dynamic();
}

// Calls by name.
//
// A method, static function or constructor is called by name with its
// arguments converted to its parameter types as a write by name converts
// them (castDynamic: "Invalid Cast" for a value of another kind), and its
// result converted back (toDynamic; none for void). Of the arguments given:
// - those past the last parameter are ignored (a constructor refuses them);
// - trailing nulls count as not given;
// - one not given whose parameter has a default in the header takes that
//   default: VORN_METHOD calls the function by its name with the arguments
//   given, so C++ applies the header's defaults and none is written twice;
// - one not given whose parameter has no default reads as null does (0,
//   false, "", a null reference), unless its index is in the registration's
//   required(...) list, which raises "Null Object Reference" for it missing
//   or null: the form for an argument the function dereferences.
// A parameter `const V*` of a value type takes a value or null (nullptr),
// `DynArray*` and `DynArray&` the array given itself (see Argument below).
//
// The forms, all through ClassBuilder::method, staticMethod and creatable:
//   .method(VORN_METHOD(T, f))             by the signature of T::f, instance or
//                                          static, with the header's defaults
//   .method("name", VORN_METHOD(T, f_))    the same under another name
//   .method(VORN_OVERLOAD(T, f, R(A...)))  one overload of T::f, by its type
//   .overloads("f", VORN_OVERLOAD(..)...)  an overload set: the first whose
//                                          parameters take the arguments given
//   .method("f", &T::f)                    a member function pointer: no
//                                          defaults (a missing argument is null)
//   .method("f", [](T& t, double x) {..})  a lambda with typed parameters, for
//                                          a call that does more than convert
//   .method("f", [](T& t, const CallArgs& a) {..})
//                                          a body that reads its arguments
//   .creatable(VORN_INIT(T))               the constructor (T::init) by name,
//                                          with the header's defaults
//   .creatable(VORN_INIT_OVERLOAD(T, void(A...)))
//                                          the same where init is overloaded

// Argument indices that must be given and not null.
struct Required {
  uint32_t mask = 0;
  bool has(std::size_t i) const { return i < 32 && (mask >> i & 1u); }
};
template <class... I>
constexpr Required required(I... indices) {
  return Required{((uint32_t{1} << indices) | ... | uint32_t{0})};
}

// The argument of a call by name for a parameter of type A: A itself,
// converted; for `const V*` of a value type V a value or none (null is
// nullptr); for `std::vector<U>&` the array given converted, the list as the
// call leaves it being written back into the array; for another `V&` a copy
// of the argument that the call may change, the change then being dropped
// (register through it only a function whose result hands the change back);
// for `DynArray*` or `DynArray&` the array given itself. `from` gives what is passed, `fits` whether a value is taken.
// Another parameter type is taken by a specialisation beside it (a style
// record written back after the call, say).
template <class V>
struct OptionalArgument {
  std::optional<V> value;
  operator const V*() const { return value ? &*value : nullptr; }
};
template <class V>
struct CopiedArgument {
  V value;
  operator V&() { return value; }
};
template <class U>
struct ListArgument {
  Ref<DynArray> given;
  std::vector<U> list;
  ListArgument(Ref<DynArray> array, std::vector<U> items) : given(std::move(array)), list(std::move(items)) {}
  ListArgument(const ListArgument&) = delete;
  ListArgument& operator=(const ListArgument&) = delete;
  // The list as the call left it becomes the array given.
  ~ListArgument() {
    if (!given) return;
    given->clear();
    for (const U& item : list) given->push_back(toDynamic(item));
  }
  operator std::vector<U>&() { return list; }
};
struct ArrayArgument {
  Ref<DynArray> array;
  operator DynArray*() const { return array.get(); }
  operator DynArray&() const {
    if (!array) throw Error("Null Object Reference");
    return *array;
  }
};
template <class A>
struct Argument {
  using Type = std::remove_cvref_t<A>;
  static Type from(const Dynamic& v) { return castDynamic<Type>(v); }
  static bool fits(const Dynamic& v) { return DynamicFits<Type>::check(v); }
};
template <class V>
  requires(!std::is_base_of_v<Object, V>)
struct Argument<const V*> {
  static OptionalArgument<V> from(const Dynamic& v) { return {castDynamic<std::optional<V>>(v)}; }
  static bool fits(const Dynamic& v) { return DynamicFits<std::optional<V>>::check(v); }
};
template <class U>
  requires(!std::is_same_v<U, Dynamic>)
struct Argument<std::vector<U>&> {
  static ListArgument<U> from(const Dynamic& v) {
    return ListArgument<U>(castDynamic<Ref<DynArray>>(v), castDynamic<std::vector<U>>(v));
  }
  static bool fits(const Dynamic& v) { return DynamicFits<std::vector<U>>::check(v); }
};
template <class V>
  requires(!std::is_const_v<V> && !std::is_base_of_v<Object, V> && !std::is_same_v<V, DynArray>)
struct Argument<V&> {
  static CopiedArgument<V> from(const Dynamic& v) { return {castDynamic<V>(v)}; }
  static bool fits(const Dynamic& v) { return DynamicFits<V>::check(v); }
};
template <class A>
  requires std::is_same_v<A, DynArray*> || std::is_same_v<A, DynArray&>
struct Argument<A> {
  static ArrayArgument from(const Dynamic& v) { return {castDynamic<Ref<DynArray>>(v)}; }
  static bool fits(const Dynamic& v) { return DynamicFits<Ref<DynArray>>::check(v); }
};

namespace detail {

template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
  using Params = std::tuple<A...>;
  static constexpr bool isStatic = true;
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> {
  using Params = std::tuple<A...>;
  static constexpr bool isStatic = false;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...)> {};

// The parameters of a lambda's call operator, less the first when it is the
// object the method is called on.
template <class Tuple>
struct Tail;
template <class Head, class... Rest>
struct Tail<std::tuple<Head, Rest...>> {
  using type = std::tuple<Rest...>;
};
template <class F>
using LambdaParams = typename Signature<decltype(&F::operator())>::Params;

// One overload of an overload set, chosen by its type.
template <class Sig, class C>
constexpr Sig C::*pick(Sig C::*pointer) {
  return pointer;
}
template <class Sig>
constexpr Sig* pick(Sig* pointer) {
  return pointer;
}

// What VORN_METHOD and VORN_OVERLOAD make: the pointer gives the parameter
// types (and says whether the function is static); `method` and `function`
// call it by its name, on an object and without one.
template <class Pointer, class Method, class Function>
struct Named {
  const char* name;
  Pointer pointer;
  Method method;
  Function function;
};
template <class Pointer, class Method, class Function>
Named<Pointer, Method, Function> named(const char* name, Pointer pointer, Method method, Function function) {
  return {name, pointer, method, function};
}

// What VORN_INIT makes: the constructor's parameters and a call that makes
// the instance with the arguments given.
template <class Pointer, class Make>
struct Constructor {
  Pointer pointer;
  Make make;
};
template <class Pointer, class Make>
Constructor<Pointer, Make> constructor(Pointer pointer, Make make) {
  return {pointer, make};
}

template <class Params, std::size_t K, class Call, class... Front>
constexpr bool callableWith() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::is_invocable_v<const Call&, Front..., std::tuple_element_t<I, Params>...>;
  }(std::make_index_sequence<K>());
}

// The call of `Call` with (front..., parameters of Params) by name.
template <class Params, class Call, class... Front>
struct Invoker {
  static constexpr std::size_t params = std::tuple_size_v<Params>;
  static_assert(callableWith<Params, params, Call, Front...>(), "the call by name does not take the parameters");
  // The fewest arguments the call by name takes: the header's defaults fill the rest.
  static constexpr std::size_t required = [] {
    return []<std::size_t... K>(std::index_sequence<K...>) {
      std::size_t fewest = params;
      ((fewest == params && callableWith<Params, K, Call, Front...>() ? (fewest = K, 0) : 0), ...);
      return fewest;
    }(std::make_index_sequence<params>());
  }();
  static constexpr Arity arity{static_cast<int32_t>(required), static_cast<int32_t>(params)};

  static Dynamic call(const Call& fn, const CallArgs& args, Required needed, Front... front) {
    for (std::size_t i = 0; i < params; ++i)
      if (needed.has(i) && !args.has(i)) throw Error("Null Object Reference");
    std::size_t given = std::min(args.size(), params);
    while (given > required && !args.has(given - 1)) --given;
    given = std::max(given, required);
    return dispatch(given, fn, args, std::make_index_sequence<params - required + 1>(), front...);
  }

  // Whether the arguments given fit the parameters (for an overload set).
  static bool fits(const CallArgs& args) {
    if (args.size() > params) return false;
    return []<std::size_t... I>(const CallArgs& a, std::index_sequence<I...>) {
      return ((I >= a.size() || Argument<std::tuple_element_t<I, Params>>::fits(a[I])) && ...);
    }(args, std::make_index_sequence<params>());
  }

 private:
  template <std::size_t... K>
  static Dynamic dispatch(std::size_t given, const Call& fn, const CallArgs& args, std::index_sequence<K...>,
                          Front... front) {
    Dynamic out;
    (void)((given == required + K ? (out = invokeWith<required + K>(fn, args, front...), true) : false) || ...);
    return out;
  }

  template <std::size_t K>
  static Dynamic invokeWith(const Call& fn, [[maybe_unused]] const CallArgs& args, Front... front) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> Dynamic {
      using R = std::invoke_result_t<const Call&, Front..., std::tuple_element_t<I, Params>...>;
      if constexpr (std::is_void_v<R>) {
        std::invoke(fn, front..., Argument<std::tuple_element_t<I, Params>>::from(args[I])...);
        return Dynamic();
      } else {
        return toDynamic(std::invoke(fn, front..., Argument<std::tuple_element_t<I, Params>>::from(args[I])...));
      }
    }(std::make_index_sequence<K>());
  }
};

}  // namespace detail

// The forwarding of the calls by name that the macros make.
#define VORN_FORWARD_(x) static_cast<decltype(x)&&>(x)
#define VORN_NAMED_(T, f, pointer)                                                              \
  ::runtime::detail::named(                                                                     \
      #f, pointer,                                                                              \
      [](auto& self_, auto&&... args_) -> decltype(self_.f(VORN_FORWARD_(args_)...)) {         \
        return self_.f(VORN_FORWARD_(args_)...);                                                \
      },                                                                                        \
      /* T as a template parameter: the call without an object is then only  */ \
      /* looked at when made, which clang otherwise refuses for an instance f */ \
      []<class U_ = T>(auto&&... args_) -> decltype(U_::f(VORN_FORWARD_(args_)...)) {         \
        return U_::f(VORN_FORWARD_(args_)...);                                                  \
      })

// T::f by name, instance or static, registered under the name "f".
#define VORN_METHOD(T, f) VORN_NAMED_(T, f, &T::f)
// The overload of T::f of type Signature ("double(double) const", "void(int32_t)").
#define VORN_OVERLOAD(T, f, Signature) VORN_NAMED_(T, f, ::runtime::detail::pick<Signature>(&T::f))
// T's constructor by name: make<T> with the arguments given; the parameters
// are those of T::init, or of its overload of type Signature.
#define VORN_INIT(T) VORN_CONSTRUCTOR_(T, &T::init)
#define VORN_INIT_OVERLOAD(T, Signature) VORN_CONSTRUCTOR_(T, ::runtime::detail::pick<Signature>(&T::init))
#define VORN_CONSTRUCTOR_(T, pointer)                                                                       \
  ::runtime::detail::constructor(                                                                           \
      pointer,                                                                                              \
      [](auto&&... args_) -> decltype((void)std::declval<T&>().init(VORN_FORWARD_(args_)...), ::runtime::Ref<T>()) { \
        return ::runtime::make<T>(VORN_FORWARD_(args_)...);                                                 \
      })

// Registers the members of class T.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {
    // Static members are registered through a builder of Object.
    if constexpr (!std::is_same_v<T, Object>) info_.setCppType(typeid(T));
  }

  // A plain field, read and written directly.
  template <class M>
  ClassBuilder& var(std::string name, M T::*field) {
    MemberInfo m;
    m.name = std::move(name);
    m.get = [field](Object* o) { return toDynamic(self(o).*field); };
    m.set = [field](Object* o, const Dynamic& v) { self(o).*field = castDynamic<M>(v); };
    info_.add(std::move(m));
    return *this;
  }

  // A field read directly, stored directly by a plain write and through its
  // setter by a property write.
  template <class M, class S>
  ClassBuilder& prop(std::string name, M T::*field, S setter) {
    MemberInfo m;
    m.name = std::move(name);
    m.get = [field](Object* o) { return toDynamic(self(o).*field); };
    m.set = [field](Object* o, const Dynamic& v) { self(o).*field = castDynamic<M>(v); };
    m.setProperty = [setter](Object* o, const Dynamic& v) { invokeSetter<M>(self(o), setter, v); };
    info_.add(std::move(m));
    return *this;
  }

  // A property reached only through its accessors (member functions or
  // lambdas taking T&); a null setter makes it read only.
  template <class G, class S = std::nullptr_t>
  ClassBuilder& accessors(std::string name, G getter, S setter = nullptr) {
    using V = std::decay_t<decltype(std::invoke(getter, std::declval<T&>()))>;
    MemberInfo m;
    m.name = std::move(name);
    m.get = [getter](Object* o) { return toDynamic(std::invoke(getter, self(o))); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      m.set = [setter](Object* o, const Dynamic& v) { invokeSetter<V>(self(o), setter, v); };
      m.setProperty = m.set;
    }
    info_.add(std::move(m));
    return *this;
  }

  // A method by the signature of T::f (VORN_METHOD, VORN_OVERLOAD): an
  // instance method, or a static one where T::f is static.
  template <class P, class M, class F>
  ClassBuilder& method(detail::Named<P, M, F> named, Required needed = {}) {
    return method(named.name, std::move(named), needed);
  }
  template <class P, class M, class F>
  ClassBuilder& method(std::string name, detail::Named<P, M, F> named, Required needed = {}) {
    using Params = typename detail::Signature<P>::Params;
    if constexpr (detail::Signature<P>::isStatic)
      return addStatic<detail::Invoker<Params, F>>(std::move(name), std::move(named.function), needed);
    else
      return addMethod<detail::Invoker<Params, M, T&>>(std::move(name), std::move(named.method), needed);
  }

  // A method given as a body taking (T&, CallArgs) (a member function
  // pointer of that type too), a member function pointer (no defaults: a
  // missing argument reads as null does), or a lambda taking (T&,
  // parameters...).
  template <class F>
  ClassBuilder& method(std::string name, F body, Required needed = {}) {
    if constexpr (std::is_invocable_r_v<Dynamic, F&, T&, const CallArgs&>) {
      MemberInfo m;
      m.name = std::move(name);
      m.call = [body = std::move(body)](Object* o, const CallArgs& a) {
        return Dynamic(std::invoke(body, self(o), a));
      };
      info_.add(std::move(m));
      return *this;
    } else if constexpr (std::is_member_function_pointer_v<F>) {
      using Params = typename detail::Signature<F>::Params;
      return addMethod<detail::Invoker<Params, F, T&>>(std::move(name), body, needed);
    } else {
      using Params = typename detail::Tail<detail::LambdaParams<F>>::type;
      return addMethod<detail::Invoker<Params, F, T&>>(std::move(name), std::move(body), needed);
    }
  }

  // An overload set under one name: a call takes the first overload whose
  // parameters take its arguments (as many or fewer, each of a kind its
  // parameter takes), and raises "Invalid Cast" when none does.
  template <class... N>
  ClassBuilder& overloads(std::string name, N... named) {
    static_assert(sizeof...(N) > 1, "an overload set has two overloads or more");
    constexpr bool allStatic = (isStatic<N>() && ...);
    static_assert(allStatic == (isStatic<N>() || ...), "an overload set is all static or all instance methods");
    MemberInfo m;
    m.name = std::move(name);
    m.isStatic = allStatic;
    m.arity = Arity{std::min({overloadArity<N>().required...}), std::max({overloadArity<N>().params...})};
    m.call = [named...](Object* o, const CallArgs& a) {
      Dynamic out;
      if (!(callOverload(named, o, a, out) || ...)) throw Error("Invalid Cast");
      return out;
    };
    info_.add(std::move(m));
    return *this;
  }

  template <class M>
  ClassBuilder& staticVar(std::string name, M* field) {
    MemberInfo m;
    m.name = std::move(name);
    m.isStatic = true;
    m.get = [field](Object*) { return toDynamic(*field); };
    m.set = [field](Object*, const Dynamic& v) { *field = castDynamic<M>(v); };
    info_.add(std::move(m));
    return *this;
  }

  // A static property: get, plain set and property set given separately
  // (a null property setter means a property write is a plain write).
  ClassBuilder& staticProp(std::string name, std::function<Dynamic()> get,
                           std::function<void(const Dynamic&)> set = nullptr,
                           std::function<void(const Dynamic&)> setProperty = nullptr) {
    MemberInfo m;
    m.name = std::move(name);
    m.isStatic = true;
    if (get) m.get = [get = std::move(get)](Object*) { return get(); };
    if (set) m.set = [set](Object*, const Dynamic& v) { set(v); };
    if (setProperty) m.setProperty = [setProperty = std::move(setProperty)](Object*, const Dynamic& v) { setProperty(v); };
    info_.add(std::move(m));
    return *this;
  }

  // A static function given as a body taking CallArgs (a function pointer
  // of that type too), a function pointer (no defaults: a missing argument
  // reads as null does), or a lambda with typed parameters.
  template <class F>
  ClassBuilder& staticMethod(std::string name, F body, Required needed = {}) {
    if constexpr (std::is_invocable_r_v<Dynamic, F&, const CallArgs&>) {
      MemberInfo m;
      m.name = std::move(name);
      m.isStatic = true;
      m.call = [body = std::move(body)](Object*, const CallArgs& a) { return Dynamic(body(a)); };
      info_.add(std::move(m));
      return *this;
    } else if constexpr (std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>) {
      using Params = typename detail::Signature<F>::Params;
      return addStatic<detail::Invoker<Params, F>>(std::move(name), body, needed);
    } else {
      using Params = detail::LambdaParams<F>;
      return addStatic<detail::Invoker<Params, F>>(std::move(name), std::move(body), needed);
    }
  }

  // Instances can be made with no arguments (make<T>()).
  ClassBuilder& creatable() {
    info_.setFactory([] { return std::static_pointer_cast<Object>(make<T>()); });
    return *this;
  }
  // And with the constructor's arguments by name (VORN_INIT): with none, an
  // instance is made as by a call by name without arguments.
  template <class P, class Make>
  ClassBuilder& creatable(detail::Constructor<P, Make> constructor, Required needed = {}) {
    using Call = detail::Invoker<typename detail::Signature<P>::Params, Make>;
    auto construct = [make = constructor.make, needed](const CallArgs& a) {
      return Call::call(make, a, needed).asObject();
    };
    if constexpr (Call::required == 0)
      info_.setFactory([make = constructor.make] { return std::static_pointer_cast<Object>(make()); });
    else
      info_.setFactory([construct] { return construct(CallArgs()); });
    info_.setConstructor(Call::arity, construct);
    return *this;
  }
  // And with up to `arity` constructor arguments, which `construct` reads
  // from its CallArgs (a missing one at its default) to make the instance.
  template <class F>
  ClassBuilder& creatable(std::size_t arity, F construct) {
    creatable();
    info_.setConstructor(arity, [construct = std::move(construct)](const CallArgs& a) {
      return std::static_pointer_cast<Object>(construct(a));
    });
    return *this;
  }

 private:
  template <class Call, class F>
  ClassBuilder& addMethod(std::string name, F call, Required needed) {
    MemberInfo m;
    m.name = std::move(name);
    m.arity = Call::arity;
    m.call = [call = std::move(call), needed](Object* o, const CallArgs& a) {
      return Call::call(call, a, needed, self(o));
    };
    info_.add(std::move(m));
    return *this;
  }

  template <class Call, class F>
  ClassBuilder& addStatic(std::string name, F call, Required needed) {
    MemberInfo m;
    m.name = std::move(name);
    m.isStatic = true;
    m.arity = Call::arity;
    m.call = [call = std::move(call), needed](Object*, const CallArgs& a) { return Call::call(call, a, needed); };
    info_.add(std::move(m));
    return *this;
  }

  template <class N>
  static constexpr bool isStatic() {
    return detail::Signature<decltype(N::pointer)>::isStatic;
  }

  template <class N>
  using OverloadCall = std::conditional_t<
      detail::Signature<decltype(N::pointer)>::isStatic,
      detail::Invoker<typename detail::Signature<decltype(N::pointer)>::Params, decltype(N::function)>,
      detail::Invoker<typename detail::Signature<decltype(N::pointer)>::Params, decltype(N::method), T&>>;

  template <class N>
  static constexpr Arity overloadArity() {
    return OverloadCall<N>::arity;
  }

  template <class N>
  static bool callOverload(const N& named, Object* o, const CallArgs& a, Dynamic& out) {
    using Call = OverloadCall<N>;
    if (!Call::fits(a)) return false;
    if constexpr (isStatic<N>())
      out = Call::call(named.function, a, {});
    else
      out = Call::call(named.method, a, {}, self(o));
    return true;
  }

  static T& self(Object* o) {
    T* t = dynamic_cast<T*>(o);
    if (!t) throw Error("Invalid Cast");
    return *t;
  }

  template <class V, class S>
  static void invokeSetter(T& target, S setter, const Dynamic& v) {
    std::invoke(setter, target, castDynamic<V>(v));
  }

  ClassInfo& info_;
};

}  // namespace runtime
