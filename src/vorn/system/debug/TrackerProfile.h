#pragma once
// Which variables a tracker window shows for objects of one class, and the
// classes whose profiles it extends.

#include <string>
#include <vector>

#include "runtime/Object.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::system::debug {

class TrackerProfile : public runtime::Object {
  VORN_CLASS()
 public:
  const runtime::ClassInfo* objectClass = nullptr;
  std::vector<std::string> variables;
  std::vector<const runtime::ClassInfo*> extensions;

  void init(const runtime::ClassInfo* objectClass, std::vector<std::string> variables,
            std::vector<const runtime::ClassInfo*> extensions);

  // The debug string of the variables and the extensions (not the class).
  std::string toString() const override;
};

}  // namespace vorn::system::debug
