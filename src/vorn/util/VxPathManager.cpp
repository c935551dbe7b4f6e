#include "vorn/util/VxPathManager.h"

#include "vorn/VxG.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/VxArrayUtil.h"
#include "vorn/util/VxPath.h"

namespace vorn::util {

using runtime::Ref;

namespace {

runtime::Callback<void()> clearOf(VxPathManager* manager) {
  return runtime::Callback<void()>::bind(manager, &VxPathManager::clear);
}

}  // namespace

void VxPathManager::init() {
  staticClass();  // registers the class for lookup by name
  _paths = std::make_shared<PathList>();
  VxBasic::init();
  if (VxG::signals) VxG::signals->stateSwitched->add(clearOf(this));
}

void VxPathManager::destroy() {
  clear();
  _paths = nullptr;
  if (VxG::signals) VxG::signals->stateSwitched->remove(clearOf(this));
  VxBasic::destroy();
}

void VxPathManager::update() {
  // The length is read again after each path: a path started from a callback
  // is steered in this same pass.
  for (std::size_t i = 0; _paths && i < _paths->size(); ++i) {
    Ref<VxPath> path = (*_paths)[i];
    if (path->active) path->update();
  }
}

void VxPathManager::add(const Ref<VxPath>& path) {
  if (_paths) _paths->push_back(path);
}

void VxPathManager::remove(const Ref<VxPath>& path) {
  if (_paths) VxArrayUtil::fastSplice(*_paths, path);
}

void VxPathManager::clear() {
  if (!_paths) return;
  while (!_paths->empty()) {
    Ref<VxPath> path = _paths->back();
    _paths->pop_back();
    path->_inManager = false;
  }
}

}  // namespace vorn::util
