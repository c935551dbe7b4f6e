#pragma once
// A named save slot over one of the platform's shared objects. Storage errors
// of the platform never escape: they become false or ERROR, and the log says
// once, with the folder and the reason, that saving has stopped working, and
// once that it works again.

#include <cstdint>
#include <string>

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace platform::storage {
class SharedObject;
}

namespace vorn::util {

class VxSave : public runtime::Object {
  VORN_CLASS()
 public:
  using Completion = runtime::Callback<void(bool)>;

  static constexpr int32_t SUCCESS = 0;
  static constexpr int32_t PENDING = 1;
  static constexpr int32_t ERROR = 2;

  // The bound shared object's record, the very one a flush writes.
  runtime::Ref<runtime::Record> data;
  std::string name;  // empty while unbound
  runtime::Ref<platform::storage::SharedObject> _sharedObject;
  Completion _onComplete;
  // The flush under way came from close: unbind once it is done.
  bool _closeRequested = false;

  void init();

  // Unbinds; the stored copy is untouched.
  virtual void destroy();
  // False, and unbound, when the platform refuses the name or cannot read it.
  virtual bool bind(const std::string& name);
  virtual bool close(int32_t minFileSize = 0, Completion onComplete = nullptr);
  virtual bool flush(int32_t minFileSize = 0, Completion onComplete = nullptr);
  // Deletes the stored copy; data keeps its fields. False when that fails.
  virtual bool erase();
  virtual bool onDone(int32_t result);
  virtual bool checkBinding();

 private:
  // Says so when saving stops or starts working again, never twice in a row.
  void savingWorks(bool works, const std::string& why = {});

  // A bind, write or delete failed and no write has worked since; kept over
  // rebinds.
  bool unavailable_ = false;
};

}  // namespace vorn::util
