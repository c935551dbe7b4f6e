#pragma once
// Members by name. Each class registers, once, a table of the members that are
// read, written or called by name (tweens, bars that follow a field, the debug
// console); class names are dotted strings ("vorn.math.VxPoint").
//
//   const ClassInfo& VxPoint::staticClass() {
//     static const ClassInfo info("vorn.math.VxPoint", &Object::staticClass(), [](ClassInfo& c) {
//       ClassBuilder<VxPoint>(c)
//           .prop("x", &VxPoint::x, &VxPoint::set_x)
//           .method("set", [](VxPoint& p, const CallArgs& a) { return Dynamic(p.set(a.num(0), a.num(1))); });
//     });
//     return info;
//   }
//
// A plain write stores a field directly; a property write goes through the
// field's setter where it has one.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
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

struct MemberInfo {
  std::string name;
  bool isStatic = false;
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
  // The constructor by name, taking at most `arity` arguments.
  void setConstructor(std::size_t arity, std::function<Ref<Object>(const CallArgs&)> construct) {
    arity_ = arity;
    constructor_ = std::move(construct);
  }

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
  std::size_t arity_ = 0;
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

// Conversion between C++ member types and dynamic values.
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
    return Dynamic(value);  // references to objects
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
  requires std::is_arithmetic_v<U>
Dynamic toDynamic(const std::vector<U>& values) {
  auto array = newArray();
  for (const auto& item : values) array->push_back(toDynamic(item));
  return Dynamic(array);
}
template <class U>
  requires std::is_arithmetic_v<U>
struct FromDynamic<std::vector<U>> {
  static std::vector<U> convert(const Dynamic& v) {
    std::vector<U> out;
    if (auto array = v.asArray())
      for (const Dynamic& item : *array) out.push_back(fromDynamic<U>(item));
    return out;
  }
};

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

  // A method without arguments, given as a member function; its result (none
  // for void) is the call's value.
  template <class R, class C>
    requires std::is_base_of_v<C, T>
  ClassBuilder& method(std::string name, R (C::*member)()) {
    return noArguments<R>(std::move(name), member);
  }
  template <class R, class C>
    requires std::is_base_of_v<C, T>
  ClassBuilder& method(std::string name, R (C::*member)() const) {
    return noArguments<R>(std::move(name), member);
  }

  // A method called with dynamic arguments.
  ClassBuilder& method(std::string name, std::function<Dynamic(T&, const CallArgs&)> body) {
    MemberInfo m;
    m.name = std::move(name);
    m.call = [body = std::move(body)](Object* o, const CallArgs& a) { return body(self(o), a); };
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

  ClassBuilder& staticMethod(std::string name, std::function<Dynamic(const CallArgs&)> body) {
    MemberInfo m;
    m.name = std::move(name);
    m.isStatic = true;
    m.call = [body = std::move(body)](Object*, const CallArgs& a) { return body(a); };
    info_.add(std::move(m));
    return *this;
  }

  // Instances can be made with no arguments (make<T>()).
  ClassBuilder& creatable() {
    info_.setFactory([] { return std::static_pointer_cast<Object>(make<T>()); });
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
  template <class R, class M>
  ClassBuilder& noArguments(std::string name, M member) {
    return method(std::move(name), [member](T& target, const CallArgs&) {
      if constexpr (std::is_void_v<R>) {
        (target.*member)();
        return Dynamic();
      } else {
        return toDynamic((target.*member)());
      }
    });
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
