#include "vorn/group/VxTypedGroup.h"

namespace vorn::group {

using runtime::Ref;

Ref<VxTypedGroupBase> VxTypedGroupBase::resolveGroup(const Ref<VxBasic>& object) {
  if (!object) return nullptr;
  // A sprite group's inner group comes with sprite groups.
  if (object->vornType == VxType::GROUP) return std::dynamic_pointer_cast<VxTypedGroupBase>(object);
  return nullptr;
}

}  // namespace vorn::group
