#pragma once
// Owner of all platform state (internal).
//
// One context exists per process. `start` installs a backend and makes the
// root display object; `stop` releases everything again, so each test run of
// the headless harness begins with fresh state. Subsystems keep their state in
// a type of their own reached through `state<T>()`, which makes it on first
// use and destroys it at `stop` in reverse order of creation.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform::backend {
class Backend;
}

namespace platform {

class Context {
 public:
  static Context& get();

  // Installs the backend and creates the root display object and registries.
  static void start(std::unique_ptr<backend::Backend> backend);
  // Closes the audio device first, then releases every subsystem's state and
  // the backend. Harmless when not started.
  static void stop();
  static bool started();

  // The installed backend; raises PlatformError when none is installed.
  static backend::Backend& backend();
  static bool hasBackend();

  // The state object of type T, made on first use (T needs a default constructor).
  template <class T>
  static T& state() {
    Context& c = get();
    for (auto& s : c.states_)
      if (s.type == std::type_index(typeid(T))) return *static_cast<T*>(s.object.get());
    auto* object = new T();
    c.states_.push_back({std::type_index(typeid(T)), Owned(object, [](void* p) { delete static_cast<T*>(p); })});
    return *object;
  }

 private:
  using Owned = std::unique_ptr<void, void (*)(void*)>;
  struct State {
    std::type_index type;
    Owned object;
  };

  std::unique_ptr<backend::Backend> backend_;
  std::vector<State> states_;
  bool started_ = false;
};

}  // namespace platform
