/*
 * Fills a tracker profile and renders it as debug text. init replaces all three fields, so calling
 * it again leaves nothing of the earlier profile.
 */
#include "vorn/system/debug/TrackerProfile.h"

#include "runtime/Reflect.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::system::debug {

using runtime::Dynamic;

void TrackerProfile::init(const runtime::ClassInfo* objectClass_, std::vector<std::string> variables_,
                          std::vector<const runtime::ClassInfo*> extensions_) {
  // The class record is kept as a plain pointer, so the profile does not own it; the lists arrive
  // by value and are moved in.
  objectClass = objectClass_;
  variables = std::move(variables_);
  extensions = std::move(extensions_);
}

std::string TrackerProfile::toString() const {
  return util::VxStringUtil::getDebugString({util::LabelValuePair::weak("variables", runtime::toDynamic(variables)),
                                             util::LabelValuePair::weak("extensions", runtime::toDynamic(extensions))});
}

}  // namespace vorn::system::debug
