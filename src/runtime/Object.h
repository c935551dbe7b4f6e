#pragma once
// Root of every engine and platform reference type.

#include <memory>
#include <string>

#include "runtime/Ref.h"

namespace runtime {

class ClassInfo;

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  // The second construction phase (see make<T>); classes with arguments
  // declare their own init and call their base's first.
  void init() {}

  // The object's text, as a value joining a text prints it.
  virtual std::string toString() const;

  // The registered class of the object (its name and its members by name).
  virtual const ClassInfo& classInfo() const;
  static const ClassInfo& staticClass();

  // A shared reference to this object, of the caller's static type.
  template <class T = Object>
  Ref<T> self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }
  template <class T = Object>
  Ref<const T> self() const {
    return std::static_pointer_cast<const T>(shared_from_this());
  }
};

}  // namespace runtime

// Declares a class's registered class information. Define staticClass() in the
// class's source as a function-local static ClassInfo (runtime/Reflect.h).
#define VORN_CLASS()                                         \
 public:                                                     \
  static const ::runtime::ClassInfo& staticClass();          \
  const ::runtime::ClassInfo& classInfo() const override {   \
    return staticClass();                                    \
  }
