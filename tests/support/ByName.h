#pragma once
// Classes and their statics reached by name, for the tables of calls by name.

#include <functional>
#include <string>
#include <utility>

#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace bynametest {

inline const runtime::ClassInfo& classNamed(const char* name) {
  const runtime::ClassInfo* cls = runtime::findClass(name);
  if (!cls) throw runtime::Error(std::string("no class ") + name);
  return *cls;
}

// An instance of the class made by name with the constructor's arguments.
template <class T>
runtime::Ref<T> madeByName(const char* cls, runtime::DynArray args = {}) {
  return runtime::Dynamic(classNamed(cls).createInstance(std::move(args))).as<T>();
}

// The message of the error the action raises; empty when it raises none.
inline std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const runtime::Error& e) {
    return e.message();
  }
  return "";
}

inline runtime::Dynamic callStatic(const char* cls, const char* name, runtime::DynArray args) {
  return classNamed(cls).callStatic(name, std::move(args));
}

}  // namespace bynametest
