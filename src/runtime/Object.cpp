/*
 * Gives the root class its defaults: an object without its own toString prints its registered
 * class name.
 */
#include "runtime/Object.h"

#include "runtime/Reflect.h"

namespace runtime {

std::string Object::toString() const { return classInfo().name(); }

const ClassInfo& Object::classInfo() const { return staticClass(); }

const ClassInfo& Object::staticClass() {
  static const ClassInfo info("Object", nullptr);
  return info;
}

}  // namespace runtime
