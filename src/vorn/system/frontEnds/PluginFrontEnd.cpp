/*
 * Keeps an ordered list of plugins and passes update and draw on to them in that order. At init it
 * makes the path, timer and tween managers, stores each in its class's static manager and lists
 * it, so both places refer to the same object. Additions go through addPlugin, which compares
 * simple class names, while lookup and removal by type use the class hierarchy.
 */
#include "vorn/system/frontEnds/PluginFrontEnd.h"

#include <string>

#include "runtime/Reflect.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/tweens/VxTweenManager.h"
#include "vorn/util/VxPath.h"
#include "vorn/util/VxPathManager.h"
#include "vorn/util/VxTimer.h"
#include "vorn/util/VxTimerManager.h"

namespace vorn::system::frontEnds {

using runtime::Ref;

namespace {

// The part of the dotted class name after its last dot, "::" read as ".".
std::string simpleName(const runtime::Object& object) {
  const std::string& name = object.classInfo().name();
  // For "vorn.util.VxPathManager" cut moves to 5, then 10, leaving "VxPathManager". For "a::B" the
  // first colon sets cut to 3 and the second has no colon after it, leaving "B". A name without
  // separators is kept whole.
  std::size_t cut = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '.') cut = i + 1;
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

}  // namespace

void PluginFrontEnd::init() {
  staticClass();  // registers the class for lookup by name
  // Needed when init runs again: an old manager still listed would make add ignore the new one of
  // the same name, and the static manager would then point to an object that is not updated.
  list.clear();
  // Paths steer before timers fire and tweens run.
  util::VxPath::manager = runtime::make<util::VxPathManager>();
  add(util::VxPath::manager);
  util::VxTimer::manager = runtime::make<util::VxTimerManager>();
  add(util::VxTimer::manager);
  tweens::VxTween::manager = runtime::make<tweens::VxTweenManager>();
  add(tweens::VxTween::manager);
}

// Classes from different packages clash if their last name part is equal; the one listed first
// stays. A null plugin is ignored.
void PluginFrontEnd::addPlugin(const Ref<VxBasic>& plugin) {
  if (!plugin) return;
  const std::string name = simpleName(*plugin);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] && simpleName(*list[i]) == name) return;
  list.push_back(plugin);
}

Ref<util::VxPathManager> PluginFrontEnd::add_vorn_util_VxPathManager(const Ref<util::VxPathManager>& plugin) {
  return add(plugin);
}

Ref<util::VxTimerManager> PluginFrontEnd::add_vorn_util_VxTimerManager(const Ref<util::VxTimerManager>& plugin) {
  return add(plugin);
}

Ref<tweens::VxTweenManager> PluginFrontEnd::add_vorn_tweens_VxTweenManager(
    const Ref<tweens::VxTweenManager>& plugin) {
  return add(plugin);
}

// List order decides when several plugins match, and null is returned when none does.
Ref<VxBasic> PluginFrontEnd::get(const runtime::ClassInfo& cls) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->classInfo().isA(cls)) return list[i];
  return nullptr;
}

Ref<VxBasic> PluginFrontEnd::remove(const Ref<VxBasic>& plugin) {
  // Testing before the decrement lets an unsigned index count down to 0: with three entries it
  // visits 2, 1, 0, and with an empty list the body is not entered.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i] != plugin) continue;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  // Returned whether or not it was found in the list.
  return plugin;
}

bool PluginFrontEnd::removeType(const runtime::ClassInfo& cls) {
  bool removed = false;
  // Going backwards, an erase shifts only entries already tested, so none is passed over.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (!list[i] || !list[i]->classInfo().isA(cls)) continue;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  return removed;
}

void PluginFrontEnd::update() {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The local reference keeps the plugin alive through its own update even if that call takes it
    // off the list. The size is read again on each pass, so a plugin appended meanwhile is reached
    // in the same step.
    Ref<VxBasic> plugin = list[i];
    if (plugin && plugin->get_exists() && plugin->get_active()) plugin->update();
  }
}

void PluginFrontEnd::draw() {
  for (std::size_t i = 0; i < list.size(); ++i) {
    Ref<VxBasic> plugin = list[i];
    // Drawing asks for visibility where update asks for activity, so an inactive plugin can still
    // be drawn and an invisible one still updated.
    if (plugin && plugin->get_exists() && plugin->get_visible()) plugin->draw();
  }
}

}  // namespace vorn::system::frontEnds
