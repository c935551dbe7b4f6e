#include "platform/Context.h"

#include "platform/Lib.h"
#include "platform/PlatformError.h"
#include "platform/backend/Backend.h"

namespace platform {

Context& Context::get() {
  static Context context;
  return context;
}

void Context::start(std::unique_ptr<backend::Backend> backend) {
  Context& c = get();
  if (c.started_) stop();
  c.backend_ = std::move(backend);
  c.started_ = true;
  // The root display object exists before the engine's bootstrap makes its first sprite.
  Lib::startContext();
}

void Context::stop() {
  Context& c = get();
  if (c.backend_) c.backend_->closeAudio();
  while (!c.states_.empty()) {
    // Pop first: a state's destructor may reach for other states.
    Owned last = std::move(c.states_.back().object);
    c.states_.pop_back();
    last.reset();
  }
  c.backend_.reset();
  c.started_ = false;
}

bool Context::started() { return get().started_; }

bool Context::hasBackend() { return static_cast<bool>(get().backend_); }

backend::Backend& Context::backend() {
  Context& c = get();
  if (!c.backend_) throw PlatformError("platform: no backend installed");
  return *c.backend_;
}

}  // namespace platform
