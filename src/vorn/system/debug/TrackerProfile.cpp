#include "vorn/system/debug/TrackerProfile.h"

#include "runtime/Reflect.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::system::debug {

using runtime::Dynamic;

namespace {

Dynamic namesValue(const std::vector<std::string>& names) {
  auto list = runtime::newArray();
  for (const std::string& name : names) list->push_back(Dynamic(name));
  return Dynamic(list);
}

Dynamic classesValue(const std::vector<const runtime::ClassInfo*>& classes) {
  auto list = runtime::newArray();
  for (const runtime::ClassInfo* cls : classes) list->push_back(Dynamic(cls));
  return Dynamic(list);
}

}  // namespace

void TrackerProfile::init(const runtime::ClassInfo* objectClass_, std::vector<std::string> variables_,
                          std::vector<const runtime::ClassInfo*> extensions_) {
  objectClass = objectClass_;
  variables = std::move(variables_);
  extensions = std::move(extensions_);
}

std::string TrackerProfile::toString() const {
  return util::VxStringUtil::getDebugString({util::LabelValuePair::weak("variables", namesValue(variables)),
                                             util::LabelValuePair::weak("extensions", classesValue(extensions))});
}

const runtime::ClassInfo& TrackerProfile::staticClass() {
  static const runtime::ClassInfo info("vorn.system.debug.TrackerProfile", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<TrackerProfile>(c)
        .accessors(
            "objectClass", [](TrackerProfile& p) { return Dynamic(p.objectClass); },
            [](TrackerProfile& p, const Dynamic& v) { p.objectClass = v.asClass(); })
        .accessors(
            "variables", [](TrackerProfile& p) { return namesValue(p.variables); },
            [](TrackerProfile& p, const Dynamic& v) {
              p.variables.clear();
              if (auto list = v.asArray())
                for (const Dynamic& name : *list) p.variables.push_back(name.asString());
            })
        .accessors(
            "extensions", [](TrackerProfile& p) { return classesValue(p.extensions); },
            [](TrackerProfile& p, const Dynamic& v) {
              p.extensions.clear();
              if (auto list = v.asArray())
                for (const Dynamic& cls : *list) p.extensions.push_back(cls.asClass());
            })
        .method("toString", [](TrackerProfile& p, const runtime::CallArgs&) { return Dynamic(p.toString()); });
  });
  return info;
}

}  // namespace vorn::system::debug
