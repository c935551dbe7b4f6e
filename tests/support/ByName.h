#pragma once
// Classes and their statics reached by name, for the tables of calls by name.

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

inline runtime::Dynamic callStatic(const char* cls, const char* name, runtime::DynArray args) {
  return classNamed(cls).callStatic(name, std::move(args));
}

}  // namespace bynametest
