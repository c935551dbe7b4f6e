#include "vorn/group/VxTypedGroup.h"

namespace vorn::group {

using runtime::Ref;

Ref<VxTypedGroupBase> VxTypedGroupBase::resolveGroup(const Ref<VxBasic>& object) {
  if (!object) return nullptr;
  // Only groups resolve: there is no sprite group with an inner group.
  if (object->vornType == VxType::GROUP) return std::dynamic_pointer_cast<VxTypedGroupBase>(object);
  return nullptr;
}

}  // namespace vorn::group
