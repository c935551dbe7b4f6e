#pragma once
// The listener bookkeeping shared by every signal: an ordered list of
// handlers, one per listener, and the walk that calls them.
//
// A signal owns its handlers. Listeners may add, remove and removeAll while
// the signal dispatches. The list stays in registration order, so after each
// call a dispatch goes on with the first handler registered after the one it
// called: a removal never makes it pass over a listener, and listeners
// appended meanwhile are reached in the same walk.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Error.h"
#include "vorn/util/IVxDestroyable.h"
#include "vorn/util/IVxSignal.h"
#include "vorn/util/vxsignal/VxSignalHandler.h"

namespace vorn::util::vxsignal {

// The members of a signal reached by name, whatever its listener type.
class VxBaseSignalValues : public IVxSignalValues {
 public:
  virtual runtime::Dynamic dispatchValue() const = 0;
  virtual void setDispatchValue(const runtime::Dynamic& value) = 0;
  virtual runtime::Dynamic handlersValue() const = 0;
  virtual void setHandlersValue(const runtime::Dynamic& value) = 0;
  virtual runtime::Dynamic registerListenerValue(const runtime::Dynamic& listener, bool dispatchOnce) = 0;
  virtual runtime::Dynamic getHandlerValue(const runtime::Dynamic& listener) const = 0;
  // The concrete class's dispatch, its arguments converted from dynamic values.
  virtual void dispatchValues(const runtime::CallArgs& args) = 0;
};

// The one class of every VxBaseSignal, whatever its listener type.
const runtime::ClassInfo& vxBaseSignalClass();

inline constexpr const char* kAddOnceThenAdd =
    "You cannot addOnce() then add() the same listener without removing the relationship first.";

template <class L>
class VxBaseSignal : public IVxSignal<L>, public IVxDestroyable, public VxBaseSignalValues {
  VORN_CLASS()

 public:
  using Listener = L;
  using Handler = VxSignalHandler<L>;
  using HandlerList = std::vector<runtime::Ref<Handler>>;

  void init() {
    IVxSignal<L>::init();
    _handlers = std::make_shared<HandlerList>();
  }

  // Runs the concrete class's dispatch; callers dispatch through it.
  Listener dispatch;
  // One handler per listener in order of registration; null once destroyed.
  runtime::Ref<HandlerList> _handlers;

  void add(const Listener& listener) override {
    if (listener) registerListener(listener, false);
  }

  void addOnce(const Listener& listener) override {
    if (listener) registerListener(listener, true);
  }

  void remove(const Listener& listener) override {
    if (!listener || !_handlers) return;
    for (std::size_t i = 0; i < _handlers->size(); ++i)
      if ((*_handlers)[i]->listener == listener) return removeAt(i);
  }

  bool has(const Listener& listener) const override { return listener && getHandler(listener) != nullptr; }

  // Last first, as each handler is destroyed; the list stays, empty.
  void removeAll() override {
    auto hold = keepAlive();
    while (_handlers && !_handlers->empty()) removeAt(_handlers->size() - 1);
  }

  // A destroyed signal has no list and must not be used again.
  void destroy() override {
    removeAll();
    _handlers = nullptr;
  }

  // The listener's handler; registering it again with the same flag keeps the
  // first registration. Null on a destroyed signal.
  virtual runtime::Ref<Handler> registerListener(const Listener& listener, bool dispatchOnce) {
    if (auto found = getHandler(listener)) {
      if (found->dispatchOnce != dispatchOnce) throw runtime::Error(kAddOnceThenAdd);
      return found;
    }
    if (!_handlers) return nullptr;
    auto handler = runtime::make<Handler>(listener, dispatchOnce);
    handler->order_ = ++registrations_;
    _handlers->push_back(handler);
    return handler;
  }

  virtual runtime::Ref<Handler> getHandler(const Listener& listener) const {
    if (!_handlers) return nullptr;
    for (std::size_t i = 0; i < _handlers->size(); ++i)
      if ((*_handlers)[i]->listener == listener) return (*_handlers)[i];
    return nullptr;
  }

  // By name, through VxBaseSignalValues and IVxSignalValues; C++ callers use
  // the typed members above.
 private:
  void addValue(const runtime::Dynamic& listener) override {
    if (listener.asFunction()) registerListenerValue(listener, false);
  }
  void addOnceValue(const runtime::Dynamic& listener) override {
    if (listener.asFunction()) registerListenerValue(listener, true);
  }
  void removeValue(const runtime::Dynamic& listener) override { remove(listenerOf(listener)); }
  bool hasValue(const runtime::Dynamic& listener) const override { return has(listenerOf(listener)); }

  runtime::Dynamic registerListenerValue(const runtime::Dynamic& value, bool dispatchOnce) override {
    Listener listener = listenerOf(value);
    if (!listener) return nullptr;
    auto handler = registerListener(listener, dispatchOnce);
    if (!handler) return nullptr;
    handler->setFunction(value.asFunction());
    return runtime::Dynamic(handler);
  }

  runtime::Dynamic getHandlerValue(const runtime::Dynamic& value) const override {
    auto handler = getHandler(listenerOf(value));
    return handler ? runtime::Dynamic(handler) : runtime::Dynamic();
  }

  runtime::Dynamic dispatchValue() const override {
    return dispatch ? runtime::Dynamic(ListenerValues<Listener>::toFunction(dispatch)) : runtime::Dynamic();
  }
  void setDispatchValue(const runtime::Dynamic& value) override {
    dispatch = ListenerValues<Listener>::fromFunction(runtime::castDynamic<runtime::Ref<runtime::Function>>(value));
  }

  // The list as an array of handlers; writing one replaces the list.
  runtime::Dynamic handlersValue() const override {
    if (!_handlers) return nullptr;
    auto array = runtime::newArray();
    for (std::size_t i = 0; i < _handlers->size(); ++i) array->push_back(runtime::Dynamic((*_handlers)[i]));
    return runtime::Dynamic(array);
  }
  void setHandlersValue(const runtime::Dynamic& value) override {
    if (value.isNull()) {
      _handlers = nullptr;
      return;
    }
    auto array = runtime::castDynamic<runtime::Ref<runtime::DynArray>>(value);
    auto list = std::make_shared<HandlerList>();
    for (std::size_t i = 0; i < array->size(); ++i)
      if (auto handler = runtime::castDynamic<runtime::Ref<Handler>>((*array)[i])) list->push_back(handler);
    _handlers = list;
  }

 protected:
  // Calls every listener still registered when its turn comes, in order.
  template <class... A>
  void dispatchToAll(const A&... args) {
    auto hold = keepAlive();
    std::size_t i = 0;
    while (_handlers && i < _handlers->size()) {
      runtime::Ref<Handler> handler = (*_handlers)[i];
      handler->call(args...);
      if (handler->dispatchOnce && !handler->isDestroyed()) remove(handler->listener);
      i = indexAfter(*handler, i);
    }
  }

  // The dispatch field's callable: it runs method on this signal while the
  // signal lives, holding it weakly so that a signal does not keep itself.
  template <class S, class... A>
  Listener boundTo(void (S::*method)(A...)) {
    std::weak_ptr<runtime::Object> weak = this->weak_from_this();
    return Listener([weak, method](A... args) {
      if (auto signal = weak.lock()) (static_cast<S&>(*signal).*method)(args...);
    });
  }

 private:
  void removeAt(std::size_t index) {
    // Clearing a listener can release the last owner of this signal.
    auto hold = keepAlive();
    runtime::Ref<Handler> handler = (*_handlers)[index];
    _handlers->erase(_handlers->begin() + static_cast<std::ptrdiff_t>(index));
    handler->destroy();
  }

  // Where a dispatch goes on after calling the handler that stood at index.
  std::size_t indexAfter(const Handler& called, std::size_t index) const {
    if (!_handlers) return 0;
    if (index < _handlers->size() && (*_handlers)[index].get() == &called) return index + 1;
    std::size_t next = 0;
    while (next < _handlers->size() && (*_handlers)[next]->order_ <= called.order_) ++next;
    return next;
  }

  // The listener a function value stands for: the one registered from it by
  // name (or read from a handler by name), else a new one that calls it.
  Listener listenerOf(const runtime::Dynamic& value) const {
    auto function = value.asFunction();
    if (!function) return nullptr;
    if (_handlers)
      for (std::size_t i = 0; i < _handlers->size(); ++i)
        if ((*_handlers)[i]->isFunction(function)) return (*_handlers)[i]->listener;
    return ListenerValues<Listener>::fromFunction(function);
  }

  std::shared_ptr<const runtime::Object> keepAlive() const { return this->weak_from_this().lock(); }

  uint64_t registrations_ = 0;
};

template <class L>
const runtime::ClassInfo& VxBaseSignal<L>::staticClass() {
  return vxBaseSignalClass();
}

}  // namespace vorn::util::vxsignal
