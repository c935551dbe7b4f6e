#include "vorn/group/VxTypedGroup.h"

#include "runtime/Error.h"
#include "vorn/group/VxTypedSpriteGroup.h"

namespace vorn::group {

using runtime::Ref;

Ref<VxTypedGroupBase> VxTypedGroupBase::resolveGroup(const Ref<VxBasic>& object) {
  if (!object) return nullptr;
  if (object->vornType == VxType::GROUP) return std::dynamic_pointer_cast<VxTypedGroupBase>(object);
  if (object->vornType != VxType::SPRITEGROUP) return nullptr;
  // A kind claim of SPRITEGROUP must be backed by the class; a destroyed one has no inner group.
  const auto spriteGroup = std::dynamic_pointer_cast<VxTypedSpriteGroupBase>(object);
  if (!spriteGroup) throw runtime::Error("Invalid Cast");
  return spriteGroup->innerGroup();
}

}  // namespace vorn::group
