#pragma once
// The engine's plugins (VxG::plugins): basic objects updated every step and
// drawn every frame outside any state, at most one per simple class name.

#include <vector>

#include "runtime/Object.h"
#include "vorn/VxBasic.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::util {
class VxPathManager;
class VxTimerManager;
}  // namespace vorn::util

namespace vorn::tweens {
class VxTweenManager;
}

namespace vorn::system::frontEnds {

class PluginFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  using PluginList = std::vector<runtime::Ref<VxBasic>>;

  PluginList list;

  // Makes the engine plugins and publishes them to their classes.
  void init();

  // Appends the plugin unless one of the same simple class name is listed;
  // returns the given plugin either way.
  template <class T>
  runtime::Ref<T> add(const runtime::Ref<T>& plugin) {
    addPlugin(plugin);
    return plugin;
  }
  virtual runtime::Ref<util::VxPathManager> add_vorn_util_VxPathManager(
      const runtime::Ref<util::VxPathManager>& plugin);
  virtual runtime::Ref<util::VxTimerManager> add_vorn_util_VxTimerManager(
      const runtime::Ref<util::VxTimerManager>& plugin);
  virtual runtime::Ref<tweens::VxTweenManager> add_vorn_tweens_VxTweenManager(
      const runtime::Ref<tweens::VxTweenManager>& plugin);
  // The first plugin that is an instance of the class (subclasses included).
  virtual runtime::Ref<VxBasic> get(const runtime::ClassInfo& cls);
  // Removes the last occurrence of that very plugin.
  virtual runtime::Ref<VxBasic> remove(const runtime::Ref<VxBasic>& plugin);
  // Removes every instance of the class; true when any went.
  virtual bool removeType(const runtime::ClassInfo& cls);
  virtual void update();
  virtual void draw();

 private:
  void addPlugin(const runtime::Ref<VxBasic>& plugin);
};

}  // namespace vorn::system::frontEnds
