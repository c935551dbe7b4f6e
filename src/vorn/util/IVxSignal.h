#pragma once
// What every signal offers: listeners registered, removed and looked up.
//
// Listener is the signal's function type, runtime::Callback<void(Args...)>.
// Signals of every argument type share one class table per class name, so the
// table reaches them through IVxSignalValues, where listeners are function
// values.

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace vorn::util {

// The signal operations on listeners given as function values (by name).
class IVxSignalValues {
 public:
  virtual ~IVxSignalValues() = default;

  virtual void addValue(const runtime::Dynamic& listener) = 0;
  virtual void addOnceValue(const runtime::Dynamic& listener) = 0;
  virtual void removeValue(const runtime::Dynamic& listener) = 0;
  virtual void removeAll() = 0;
  virtual bool hasValue(const runtime::Dynamic& listener) const = 0;
};

// The one class of every IVxSignal, whatever its listener type.
const runtime::ClassInfo& ivxSignalClass();

template <class L>
class IVxSignal : public runtime::Object {
  VORN_CLASS()

 public:
  using Listener = L;

  virtual void add(const Listener& listener) = 0;
  virtual void addOnce(const Listener& listener) = 0;
  virtual void remove(const Listener& listener) = 0;
  virtual void removeAll() = 0;
  virtual bool has(const Listener& listener) const = 0;
};

template <class L>
const runtime::ClassInfo& IVxSignal<L>::staticClass() {
  return ivxSignalClass();
}

}  // namespace vorn::util
